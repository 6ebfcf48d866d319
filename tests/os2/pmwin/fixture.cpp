/*
 * Gives each test a window system and a message log: the recording procedure appends to one shared
 * vector, which windows_sent filters. Posted messages get there when drain dispatches them.
 */
#include "fixture.h"

#include <cstdlib>

#include "headless.h"

namespace {

MRESULT recording_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // Logged before the default handling, which may pass a key on, so the log reads child, owner,
    // top.
    seen().push_back(Seen{hwnd, msg, mp1, mp2});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

std::vector<Seen> &seen()
{
    static std::vector<Seen> messages;
    return messages;
}

std::vector<HWND> windows_sent(USHORT msg)
{
    std::vector<HWND> out;
    for (const Seen &s : seen())
        if (s.msg == msg) out.push_back(s.hwnd);
    return out;
}

void WindowSystem::SetUp()
{
    setenv("PMDRIVER", "headless", 1);
    hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, NULLHANDLE);
    ASSERT_TRUE(WinRegisterClass(hab, RECORDING_CLASS, recording_proc, 0, 8));
    // The log outlives a test, so earlier entries go here.
    seen().clear();
    headless_clear_transcript();
}

void WindowSystem::TearDown() { EXPECT_TRUE(WinTerminate(hab)); }

HWND WindowSystem::make_window(HWND parent, ULONG style, USHORT id, HWND owner)
{
    return WinCreateWindow(parent, RECORDING_CLASS, "", style, 0, 0, 100, 50, owner, HWND_TOP, id, nullptr, nullptr);
}

int WindowSystem::drain()
{
    QMSG qmsg;
    int handled = 0;
    // Peeking first matters: WinGetMsg would wait on an empty queue.
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE)) {
        if (++handled > 10000) {
            ADD_FAILURE() << "the queue never empties";
            break;
        }
        // WinGetMsg returns FALSE for WM_QUIT, which is still dispatched and counted.
        EXPECT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0) || qmsg.msg == WM_QUIT);
        WinDispatchMsg(hab, &qmsg);
    }
    return handled;
}
