// Sizing a frame by dragging its border. The frame moves under the pointer,
// so the pointer is followed on the desktop, where each message was made.
#include <algorithm>

#include "frame.h"
#include "queue.h"

namespace {

// The one drag in progress: the edges that follow the pointer, where the
// pointer started on the desktop, and the frame's place then.
struct Sizing {
    // NULLHANDLE means that no drag is in progress.
    HWND hwnd = NULLHANDLE;
    bool left = false, right = false, bottom = false, top = false;
    POINTL start{0, 0};
    LONG x = 0, y = 0, cx = 0, cy = 0;
};

Sizing sizing;

void follow(const Window &frame, POINTL now)
{
    POINTL least = frame_min_track_size(frame);
    LONG min_cx = least.x, min_cy = least.y;
    // Measured from where the drag began, not from the last message, so steps lost to the least
    // size do not add up and the edge meets the pointer again when it comes back.
    LONG dx = now.x - sizing.start.x, dy = now.y - sizing.start.y;
    LONG x = sizing.x, y = sizing.y, cx = sizing.cx, cy = sizing.cy;
    if (sizing.right) cx = std::max(sizing.cx + dx, min_cx);
    if (sizing.left) {
        cx = std::max(sizing.cx - dx, min_cx);
        // Taken from the width after its limit, so the right edge stays put. From x 100 and cx
        // 200, a pull of 150 to the right with a least width of 80 gives cx 80 and x 220; the
        // right edge is still at 300.
        x = sizing.x + sizing.cx - cx;
    }
    if (sizing.top) cy = std::max(sizing.cy + dy, min_cy);
    if (sizing.bottom) {
        cy = std::max(sizing.cy - dy, min_cy);
        y = sizing.y + sizing.cy - cy;
    }
    WinSetWindowPos(frame.hwnd, NULLHANDLE, static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(cx),
                    static_cast<SHORT>(cy), SWP_MOVE | SWP_SIZE);
}

} // namespace

POINTL frame_min_track_size(const Window &window)
{
    const Frame *state = frame_of(window.hwnd);
    // A least size of 0, 0 sets no limit; WinSetWindowPos relies on this, as it asks for every
    // window it places.
    if (state == nullptr || !(window.style & FS_SIZEBORDER)) return POINTL{0, 0};
    FrameMetrics m = frame_metrics(window.style, state->create_flags);
    return POINTL{std::max(2 * m.border_cx + 3 * m.button_cx, state->least.x),
                  std::max(2 * m.border_cy + m.title_cy, state->least.y)};
}

MRESULT frame_press(HWND hwnd, USHORT msg, MPARAM mp1)
{
    const Window *frame = find_window(hwnd);
    const Frame *state = frame_of(hwnd);
    if (!is_descendant(WinQueryFocus(HWND_DESKTOP, FALSE), hwnd)) WinSetFocus(HWND_DESKTOP, hwnd);
    if (msg != WM_BUTTON1DOWN || !(frame->style & FS_SIZEBORDER) || (frame->style & WS_MINIMIZED))
        return MRFROMLONG(TRUE);
    FrameMetrics m = frame_metrics(frame->style, state->create_flags);
    auto px = static_cast<SHORT>(SHORT1FROMMP(mp1)), py = static_cast<SHORT>(SHORT2FROMMP(mp1));
    Sizing s;
    s.left = px < m.border_cx;
    s.right = px >= frame->cx - m.border_cx;
    s.bottom = py < m.border_cy;
    // Near a corner two edges are set and both axes follow: in a 200 by 100 frame with border 4, a
    // press at 197, 2 takes the right and the bottom edge.
    s.top = py >= frame->cy - m.border_cy;
    if (!(s.left || s.right || s.bottom || s.top)) return MRFROMLONG(TRUE);
    s.hwnd = hwnd;
    s.start = message_point();
    s.x = frame->x;
    s.y = frame->y;
    s.cx = frame->cx;
    s.cy = frame->cy;
    sizing = s;
    WinSetCapture(HWND_DESKTOP, hwnd);
    return MRFROMLONG(TRUE);
}

MRESULT frame_track(HWND hwnd, USHORT msg)
{
    const Window *frame = find_window(hwnd);
    // Once the capture has gone to another window, the frame no longer follows the pointer, even
    // though the drag was never ended here.
    if (sizing.hwnd != hwnd || WinQueryCapture(HWND_DESKTOP, FALSE) != hwnd) return MRFROMLONG(TRUE);
    // The release is followed too, so the frame ends where the button came up and not at the last
    // move before it.
    if (msg == WM_MOUSEMOVE || msg == WM_BUTTON1UP) follow(*frame, message_point());
    if (msg == WM_BUTTON1UP) {
        // Cleared before the capture is given up, so anything that sets off finds no drag in
        // progress.
        sizing = Sizing{};
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    return MRFROMLONG(TRUE);
}
