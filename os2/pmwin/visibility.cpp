// Showing and hiding windows, and where a window may draw. Only showing
// windows get WM_PAINT.
#include "visibility.h"

#include <algorithm>

#include "anchor.h"
#include "driver.h"
#include "focus.h"
#include "frame.h"
#include "frametrack.h"
#include "menu.h"
#include "paint.h"

namespace {

// Marks the window before its children and recurses through the whole subtree. The handle must
// name a window in the table, since the lookup is used unchecked.
void invalidate_tree(HWND hwnd)
{
    Window *window = find_window(hwnd);
    mark_invalid(*window);
    for (HWND child : window->children)
        invalidate_tree(child);
}

RECTL intersection(const RECTL &a, const RECTL &b)
{
    RECTL r{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom), std::min(a.xRight, b.xRight),
            std::min(a.yTop, b.yTop)};
    // Rectangles that do not meet would come out inverted: 0 to 10 against 20 to 30 gives left 20,
    // right 10. Raising right to 20 makes the result empty instead of negative in width.
    r.xRight = std::max(r.xRight, r.xLeft);
    r.yTop = std::max(r.yTop, r.yBottom);
    return r;
}

// What a window lets its child draw in, in its own coordinates.
RECTL room_for_child(const Window &parent, const Window &child)
{
    if (parent.kind == WindowKind::Frame && !is_frame_control(child)) return frame_client_rect(parent);
    return RECTL{0, 0, parent.cx, parent.cy};
}

} // namespace

bool is_showing(const Window &window)
{
    for (const Window *w = &window; w != nullptr; w = find_window(w->parent)) {
        // A chain that ends at HWND_OBJECT fails here, because that root is added with style 0.
        if (!(w->style & WS_VISIBLE)) return false;
        if (w->hwnd == HWND_DESKTOP) return true;
    }
    return false;
}

void set_visible(HWND hwnd, bool visible)
{
    Window *window = find_window(hwnd);
    // Without a change of state there is no second WM_SHOW, driver call or repaint.
    if (static_cast<bool>(window->style & WS_VISIBLE) == visible) return;
    if (visible)
        window->style |= WS_VISIBLE;
    else
        window->style &= ~WS_VISIBLE;
    // The style bit is already switched, so code called from here on sees the new state. When
    // hiding, pull-downs and frame tracking let go before the driver is told; when showing, the
    // driver knows the window before it is activated.
    if (is_top_level(*window)) {
        if (!visible) {
            pulldowns_leave(hwnd);
            frame_track_leave(hwnd);
        }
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
    // The two roots have no parent and so cannot be shown or hidden through the API.
    if (window == nullptr || window->parent == NULLHANDLE) return FALSE;
    set_visible(hwnd, fShow != FALSE);
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    return window != nullptr && is_showing(*window);
}

RECTL drawing_room(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return RECTL{0, 0, 0, 0};
    if (is_top_level(*window)) return RECTL{0, 0, window->cx, window->cy};
    const Window *parent = find_window(window->parent);
    if (parent == nullptr) return RECTL{0, 0, 0, 0};
    RECTL room = room_for_child(*parent, *window);
    // Up to the top-level window, each ancestor's own room cuts it, in that
    // ancestor's parent's coordinates.
    for (const Window *child = parent; !is_top_level(*child); child = parent) {
        parent = find_window(child->parent);
        // Windows under HWND_OBJECT end here, having no top-level ancestor; the room gathered so
        // far is the answer.
        if (parent == nullptr) break;
        // For a parent 100 by 50 at 10, 5, the room becomes 10 to 110 across and 5 to 55 up; a
        // plain grandparent 80 wide then cuts it to 10 to 80.
        room = RECTL{room.xLeft + child->x, room.yBottom + child->y, room.xRight + child->x, room.yTop + child->y};
        room = intersection(room, room_for_child(*parent, *child));
    }
    return room;
}
