// Enabling and disabling windows: a disabled window and its descendants get
// no input.
#include "paint.h"
#include "window.h"

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->parent == NULLHANDLE) return FALSE;
    bool enabled = !(window->style & WS_DISABLED);
    if (enabled == static_cast<bool>(fEnable)) return TRUE;
    if (fEnable)
        window->style &= ~WS_DISABLED;
    else
        window->style |= WS_DISABLED;
    // A disabled control looks different.
    WinInvalidateRect(hwnd, nullptr, TRUE);
    WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(fEnable ? TRUE : FALSE), MPVOID());
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    return window != nullptr && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}
