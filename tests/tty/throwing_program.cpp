// A window on the terminal driver whose procedure lets std::bad_alloc out
// at the first key, so that the exception leaves the message loop and main
// uncaught: what such a fault leaves of the terminal.
#include <new>

#include "pmwin.h"

namespace {

MRESULT throwing_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CHAR) throw std::bad_alloc();
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

int main()
{
    const HAB hab = WinInitialize(0);
    if (hab == NULLHANDLE || WinCreateMsgQueue(hab, 0) == NULLHANDLE) return 1;
    if (!WinRegisterClass(hab, "Throwing", throwing_proc, 0, 0)) return 1;
    const HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Throws at a key", WS_VISIBLE, 0, 0, 200, 120,
                                       NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    const HWND client =
        WinCreateWindow(frame, "Throwing", "", WS_VISIBLE, 4, 4, 100, 40, frame, HWND_TOP, 2, nullptr, nullptr);
    if (frame == NULLHANDLE || client == NULLHANDLE) return 1;
    WinSetActiveWindow(HWND_DESKTOP, frame);
    WinSetFocus(HWND_DESKTOP, client);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
    WinTerminate(hab);
    return 0;
}
