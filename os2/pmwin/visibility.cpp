// Showing and hiding windows. Only showing windows get WM_PAINT.
#include "visibility.h"

#include "anchor.h"
#include "driver.h"
#include "focus.h"
#include "menu.h"
#include "paint.h"

namespace {

void invalidate_tree(HWND hwnd)
{
    Window *window = find_window(hwnd);
    mark_invalid(*window);
    for (HWND child : window->children) invalidate_tree(child);
}

}  // namespace

bool is_showing(const Window &window)
{
    for (const Window *w = &window; w != nullptr; w = find_window(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (w->hwnd == HWND_DESKTOP) return true;
    }
    return false;
}

void set_visible(HWND hwnd, bool visible)
{
    Window *window = find_window(hwnd);
    if (static_cast<bool>(window->style & WS_VISIBLE) == visible) return;
    if (visible)
        window->style |= WS_VISIBLE;
    else
        window->style &= ~WS_VISIBLE;
    if (is_top_level(*window)) {
        if (!visible) pulldowns_leave(hwnd);
        current_driver()->window_shown(hwnd, visible);
        if (visible) activate_shown(hwnd);
    }
    // What was hidden was not kept up to date; what it covered shows again.
    if (visible)
        invalidate_tree(hwnd);
    else if (Window *parent = find_window(window->parent); parent != nullptr && parent->parent != NULLHANDLE)
        mark_invalid(*parent);
    WinSendMsg(hwnd, WM_SHOW, MPFROMSHORT(visible), MPVOID());
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || window->parent == NULLHANDLE) return FALSE;
    set_visible(hwnd, fShow != FALSE);
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    return window != nullptr && is_showing(*window);
}
