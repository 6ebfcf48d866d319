// The mouse capture: while a window holds it, every mouse message goes to it.
#include "window.h"

namespace {

HWND capture = NULLHANDLE;

}  // namespace

BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd)
{
    if (hwndDesktop != HWND_DESKTOP) return FALSE;
    // NULLHANDLE or the desktop releases it.
    if (hwnd == NULLHANDLE || hwnd == HWND_DESKTOP) {
        capture = NULLHANDLE;
        return TRUE;
    }
    if (find_window(hwnd) == nullptr) return FALSE;
    capture = hwnd;
    return TRUE;
}

HWND WinQueryCapture(HWND hwndDesktop, BOOL)
{
    // A window that went keeps the capture no longer.
    return hwndDesktop == HWND_DESKTOP && find_window(capture) != nullptr ? capture : NULLHANDLE;
}
