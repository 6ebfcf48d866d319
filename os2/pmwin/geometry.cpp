// A window's position, size and place among its siblings.
#include <algorithm>

#include "anchor.h"
#include "driver.h"
#include "frame.h"
#include "maximize.h"
#include "paint.h"
#include "visibility.h"

namespace {

// The children are kept from top to bottom, the first being the topmost. With siblings A, B, C,
// putting C behind A gives A, C, B. False means the list was left as it was.
bool restack(Window &window, HWND hwndInsertBehind)
{
    Window *parent = find_window(window.parent);
    std::vector<HWND> &siblings = parent->children;
    if (hwndInsertBehind == window.hwnd) return false;
    auto behind = std::find(siblings.begin(), siblings.end(), hwndInsertBehind);
    // Checked before the window is taken out, so that a handle which is no sibling cannot cost the
    // window its place in the list.
    if (hwndInsertBehind != HWND_TOP && hwndInsertBehind != HWND_BOTTOM && behind == siblings.end()) return false;
    siblings_changed();
    std::erase(siblings, window.hwnd);
    if (hwndInsertBehind == HWND_TOP)
        siblings.insert(siblings.begin(), window.hwnd);
    else if (hwndInsertBehind == HWND_BOTTOM)
        siblings.push_back(window.hwnd);
    else
        siblings.insert(std::find(siblings.begin(), siblings.end(), hwndInsertBehind) + 1, window.hwnd);
    return true;
}

// What the window covered and what it shows now need painting.
void repaint_after_change(Window &window)
{
    WinInvalidateRect(window.hwnd, nullptr, TRUE);
    // A parent that has no parent of its own is not marked.
    if (Window *parent = find_window(window.parent); parent != nullptr && parent->parent != NULLHANDLE)
        mark_invalid(*parent);
}

} // namespace

void tell_driver_moved(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window != nullptr && is_top_level(*window)) current_driver()->window_moved(hwnd);
}

BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || prclDest == nullptr) return FALSE;
    *prclDest = RECTL{0, 0, window->cx, window->cy};
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || pswp == nullptr) return FALSE;
    // Minimised is tested first and wins if both styles are set.
    USHORT fs = (window->style & WS_MINIMIZED) ? SWP_MINIMIZE : (window->style & WS_MAXIMIZED) ? SWP_MAXIMIZE : 0;
    *pswp = SWP{fs,
                static_cast<SHORT>(window->cy),
                static_cast<SHORT>(window->cx),
                static_cast<SHORT>(window->y),
                static_cast<SHORT>(window->x),
                NULLHANDLE,
                hwnd};
    return TRUE;
}

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, SHORT x, SHORT y, SHORT cx, SHORT cy, USHORT fs)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->parent == NULLHANDLE) return FALSE;
    if ((fs & SWP_ZORDER) && !restack(*window, hwndInsertBehind)) return FALSE;

    bool moved = (fs & SWP_MOVE) && (window->x != x || window->y != y);
    // A sizing frame keeps its controls whoever asks for the size.
    POINTL least = frame_min_track_size(*window);
    // The limit is applied before the comparison below, so a frame already at its least width of
    // 56 that is asked for 10 counts as unchanged and gets no WM_SIZE.
    LONG new_cx = std::max<LONG>(cx, least.x), new_cy = std::max<LONG>(cy, least.y);
    bool sized = (fs & SWP_SIZE) && (window->cx != new_cx || window->cy != new_cy);
    LONG old_cx = window->cx, old_cy = window->cy;
    if (moved) {
        window->x = x;
        window->y = y;
    }
    if (sized) {
        window->cx = new_cx;
        window->cy = new_cy;
    }
    // The new place and size are stored by now, so the painting, the driver and the handlers of
    // the messages below all see them.
    if (moved || sized || (fs & SWP_ZORDER)) repaint_after_change(*window);
    if (moved || sized) tell_driver_moved(hwnd);
    if (moved) WinSendMsg(hwnd, WM_MOVE, MPVOID(), MPVOID());
    if (sized)
        WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(static_cast<USHORT>(old_cx), static_cast<USHORT>(old_cy)),
                   MPFROM2SHORT(static_cast<USHORT>(new_cx), static_cast<USHORT>(new_cy)));
    // Handlers of WM_MOVE and WM_SIZE may destroy the window, so from here on the pointer must not
    // be used. The handle is looked up again before each step, as each may run window procedures
    // too. The move itself was done, hence TRUE.
    if (find_window(hwnd) == nullptr) return TRUE;

    if (fs & SWP_MINIMIZE) frame_minimize(hwnd);
    if ((fs & SWP_MAXIMIZE) && find_window(hwnd) != nullptr) frame_maximize(hwnd);
    if ((fs & SWP_RESTORE) && find_window(hwnd) != nullptr) frame_restore(hwnd);
    if ((fs & SWP_SHOW) && find_window(hwnd) != nullptr) set_visible(hwnd, true);
    // Comes after SWP_SHOW, so a call with both flags leaves the window hidden.
    if ((fs & SWP_HIDE) && find_window(hwnd) != nullptr) set_visible(hwnd, false);
    if ((fs & SWP_ACTIVATE) && find_window(hwnd) != nullptr) WinSetActiveWindow(HWND_DESKTOP, hwnd);
    return TRUE;
}
