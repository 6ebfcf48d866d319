#include "maximize.h"

#include "anchor.h"
#include "driver.h"
#include "frame.h"
#include "sysmenustate.h"

namespace {

void place(HWND hwnd, const RECTL &r)
{
    WinSetWindowPos(hwnd, NULLHANDLE, static_cast<SHORT>(r.xLeft), static_cast<SHORT>(r.yBottom),
                    static_cast<SHORT>(r.xRight - r.xLeft), static_cast<SHORT>(r.yTop - r.yBottom),
                    SWP_MOVE | SWP_SIZE);
}

} // namespace

void frame_maximize(HWND hwnd)
{
    const PmDriver *driver = current_driver();
    Window *window = find_window(hwnd);
    if (window == nullptr || frame_of(hwnd) == nullptr || driver->frame_room == nullptr) return;
    if (!(window->style & FS_SIZEBORDER)) return;
    // A minimised frame shows again first, maximised already if it was.
    if (window->style & WS_MINIMIZED) frame_restore(hwnd);
    window = find_window(hwnd);
    if (window == nullptr || (window->style & WS_MAXIMIZED)) return;
    frame_of(hwnd)->restored = RECTL{window->x, window->y, window->x + window->cx, window->y + window->cy};
    window->style |= WS_MAXIMIZED;
    sysmenu_follow_frame(hwnd);
    place(hwnd, driver->frame_room(hwnd));
}

bool frame_unmaximize(HWND hwnd)
{
    Window *window = find_window(hwnd);
    const Frame *frame = frame_of(hwnd);
    if (window == nullptr || frame == nullptr || !(window->style & WS_MAXIMIZED)) return false;
    window->style &= ~WS_MAXIMIZED;
    sysmenu_follow_frame(hwnd);
    place(hwnd, frame->restored);
    return true;
}
