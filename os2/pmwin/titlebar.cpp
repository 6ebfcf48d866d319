// WC_TITLEBAR: shows its frame's title; dragging it with button 1 moves the
// frame, unless the frame is maximised. While its frame is moved or sized
// from the system menu, its keys and mouse messages are the tracking's.
#include <new>

#include "classes.h"
#include "frametrack.h"
#include "paint.h"
#include "queue.h"

namespace {

struct TitleBar : ControlState {
    bool dragging = false; // button 1 went down on it and holds the capture
    POINTL grip{0, 0};     // where the pointer took hold, in desktop coordinates
    LONG frame_x = 0;      // the frame's place when the drag began
    LONG frame_y = 0;
};

TitleBar *state_of(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::TitleBar) return nullptr;
    return static_cast<TitleBar *>(window->control.get());
}

MRESULT create(HWND hwnd)
{
    try {
        find_window(hwnd)->control = std::make_unique<TitleBar>();
    } catch (const std::bad_alloc &) {
        return MRFROMLONG(TRUE);
    }
    return nullptr;
}

MRESULT press(HWND hwnd, TitleBar &bar)
{
    const Window *frame = find_window(find_window(hwnd)->parent);
    if (!is_descendant(WinQueryFocus(HWND_DESKTOP, FALSE), frame->hwnd)) WinSetFocus(HWND_DESKTOP, frame->hwnd);
    if (frame->style & WS_MAXIMIZED) return MRFROMLONG(TRUE);
    bar.dragging = true;
    bar.grip = message_point();
    bar.frame_x = frame->x;
    bar.frame_y = frame->y;
    WinSetCapture(HWND_DESKTOP, hwnd);
    return MRFROMLONG(TRUE);
}

// The title bar moves with the frame, so the pointer is followed on the
// desktop, where each message was made.
MRESULT drag(HWND hwnd, TitleBar &bar, USHORT msg)
{
    if (!bar.dragging) return MRFROMLONG(TRUE);
    POINTL now = message_point();
    WinSetWindowPos(find_window(hwnd)->parent, NULLHANDLE, static_cast<SHORT>(bar.frame_x + now.x - bar.grip.x),
                    static_cast<SHORT>(bar.frame_y + now.y - bar.grip.y), 0, 0, SWP_MOVE);
    if (msg == WM_BUTTON1UP) {
        bar.dragging = false;
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    return MRFROMLONG(TRUE);
}

} // namespace

MRESULT titlebar_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE) return create(hwnd);
    TitleBar *bar = state_of(hwnd);
    if (bar == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (hwnd == tracking_title_bar() && frame_track_input(msg, mp1, mp2)) return MRFROMLONG(TRUE);
    switch (msg) {
    case WM_SETWINDOWPARAMS: {
        MRESULT reply = WinDefWindowProc(hwnd, msg, mp1, mp2);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return reply;
    }
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    case WM_BUTTON1DOWN:
        return press(hwnd, *bar);
    case WM_MOUSEMOVE:
    case WM_BUTTON1UP:
        return drag(hwnd, *bar, msg);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
