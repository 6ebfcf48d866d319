// The keyboard focus and the active top-level window.
#include "focus.h"

#include "frame.h"
#include "frametrack.h"
#include "menu.h"

namespace {

HWND focus = NULLHANDLE;
HWND active = NULLHANDLE;

// A pull-down, and a move or size from the keyboard, is for the active
// window only.
void make_active(HWND hwnd)
{
    active = hwnd;
    pulldowns_follow_active(hwnd);
    frame_track_follow_active(hwnd);
}

HWND live(HWND hwnd) { return find_window(hwnd) != nullptr ? hwnd : NULLHANDLE; }

// A frame gives the focus back to the control that had it last.
void remember_in_frame(HWND hwnd)
{
    for (const Window *w = find_window(find_window(hwnd)->parent); w != nullptr; w = find_window(w->parent)) {
        if (Frame *frame = frame_of(w->hwnd)) {
            frame->last_focus = hwnd;
            return;
        }
    }
}

} // namespace

bool takes_input(const Window &window)
{
    for (const Window *w = &window; w != nullptr; w = find_window(w->parent))
        if (w->style & WS_DISABLED) return false;
    return true;
}

HWND top_level_of(HWND hwnd)
{
    for (const Window *w = find_window(hwnd); w != nullptr; w = find_window(w->parent))
        if (is_top_level(*w)) return w->hwnd;
    return NULLHANDLE;
}

void activate_shown(HWND hwnd)
{
    // A pull-down showing over a frame does not take the activation from it.
    const Window *window = find_window(hwnd);
    if (window != nullptr && window->kind != WindowKind::Menu) make_active(hwnd);
}

BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus)
{
    if (hwndDesktop != HWND_DESKTOP) return FALSE;
    HWND before = live(focus);
    // The desktop or no window: nobody has the focus.
    if (hwndSetFocus == HWND_DESKTOP || hwndSetFocus == NULLHANDLE) {
        focus = NULLHANDLE;
        if (before != NULLHANDLE) WinSendMsg(before, WM_SETFOCUS, MPVOID(), MPFROMSHORT(FALSE));
        return TRUE;
    }
    const Window *window = find_window(hwndSetFocus);
    if (window == nullptr || top_level_of(hwndSetFocus) == NULLHANDLE || !takes_input(*window)) return FALSE;
    if (hwndSetFocus == before) return TRUE;
    focus = hwndSetFocus;
    make_active(top_level_of(hwndSetFocus));
    remember_in_frame(hwndSetFocus);
    if (before != NULLHANDLE) WinSendMsg(before, WM_SETFOCUS, MPFROMHWND(hwndSetFocus), MPFROMSHORT(FALSE));
    // The window losing it may have passed the focus on already.
    if (focus == hwndSetFocus) WinSendMsg(hwndSetFocus, WM_SETFOCUS, MPFROMHWND(before), MPFROMSHORT(TRUE));
    return TRUE;
}

HWND WinQueryFocus(HWND hwndDesktop, BOOL) { return hwndDesktop == HWND_DESKTOP ? live(focus) : NULLHANDLE; }

HWND WinQueryActiveWindow(HWND hwndDesktop, BOOL)
{
    if (hwndDesktop != HWND_DESKTOP) return NULLHANDLE;
    const Window *window = find_window(active);
    return window != nullptr && is_top_level(*window) && WinIsWindowVisible(active) ? active : NULLHANDLE;
}

BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (hwndDesktop != HWND_DESKTOP || window == nullptr || !is_top_level(*window)) return FALSE;
    make_active(hwnd);
    // Activating a window gives it the focus unless it holds it already.
    if (!is_descendant(live(focus), hwnd)) return WinSetFocus(HWND_DESKTOP, hwnd);
    return TRUE;
}
