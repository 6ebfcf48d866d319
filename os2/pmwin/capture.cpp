// The mouse capture: while a window holds it, every mouse message goes to it.
#include "anchor.h"
#include "driver.h"
#include "window.h"

namespace {

HWND capture = NULLHANDLE;

// A driver whose medium sends the pointer's input to whichever window is
// under it must learn who holds the capture.
void set_capture(HWND hwnd)
{
    if (hwnd == capture) return;
    capture = hwnd;
    const PmDriver *driver = current_driver();
    if (driver != nullptr && driver->capture_changed != nullptr) driver->capture_changed(hwnd);
}

} // namespace

BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd)
{
    if (hwndDesktop != HWND_DESKTOP) return FALSE;
    // NULLHANDLE or the desktop releases it.
    if (hwnd == NULLHANDLE || hwnd == HWND_DESKTOP) {
        set_capture(NULLHANDLE);
        return TRUE;
    }
    if (find_window(hwnd) == nullptr) return FALSE;
    set_capture(hwnd);
    return TRUE;
}

HWND WinQueryCapture(HWND hwndDesktop, BOOL)
{
    if (hwndDesktop != HWND_DESKTOP) return NULLHANDLE;
    // A window that went keeps the capture no longer.
    if (find_window(capture) == nullptr) set_capture(NULLHANDLE);
    return capture;
}
