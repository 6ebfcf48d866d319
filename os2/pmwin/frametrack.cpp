#include "frametrack.h"

#include <algorithm>
#include <optional>

#include "anchor.h"
#include "frame.h"
#include "queue.h"
#include "sysmenustate.h"

namespace {

// Without a room from the driver: as far as coordinates go.
constexpr LONG FAR = 0x7FFF;

// How far, in whole steps from where it started, each edge may go: out to
// the room's edge, or nowhere further out than it already lies, and in for
// as long as the frame keeps its least size.
struct Reach {
    LONG left = -FAR, right = FAR, bottom = -FAR, top = FAR;
    LONG shrink_x = 0, shrink_y = 0;
};

struct Range {
    LONG low, high;
    bool holds(LONG value) const { return value >= low && value <= high; }
    LONG clamp(LONG value) const { return std::clamp(value, low, high); }
};

struct Tracking {
    HWND frame = NULLHANDLE;
    HWND bar = NULLHANDLE;
    FrameTrack kind = FrameTrack::Move;
    RECTL start{0, 0, 0, 0}; // the frame on the desktop when it began
    CharCell step{1, 1};
    Reach reach;
    // How far it went: the whole frame's for a move, for a size that of the
    // edge each axis moves (x_edge, y_edge: -1 the left or bottom one, 1 the
    // right or top one, 0 none chosen yet).
    LONG dx = 0, dy = 0;
    int x_edge = 0, y_edge = 0;
    // Where the pointer was at the last mouse message taken; none before the
    // first, since the core may not have seen the pointer since it began.
    std::optional<POINTL> pointer;
};

Tracking tracking;

LONG whole_steps(LONG distance, LONG step) { return distance > 0 ? distance / step * step : 0; }

Reach reach_of(const Window &frame, const RECTL &start, CharCell step)
{
    Reach r;
    const PmDriver *driver = current_driver();
    if (driver->frame_room != nullptr) {
        const RECTL room = driver->frame_room(frame.hwnd);
        r.left = -whole_steps(start.xLeft - room.xLeft, step.cx);
        r.right = whole_steps(room.xRight - start.xRight, step.cx);
        r.bottom = -whole_steps(start.yBottom - room.yBottom, step.cy);
        r.top = whole_steps(room.yTop - start.yTop, step.cy);
    }
    const POINTL least = frame_min_track_size(frame);
    r.shrink_x = whole_steps(frame.cx - least.x, step.cx);
    r.shrink_y = whole_steps(frame.cy - least.y, step.cy);
    return r;
}

Range x_range()
{
    const Reach &r = tracking.reach;
    if (tracking.kind == FrameTrack::Move) return Range{r.left, r.right};
    return tracking.x_edge > 0 ? Range{-r.shrink_x, r.right} : Range{r.left, r.shrink_x};
}

Range y_range()
{
    const Reach &r = tracking.reach;
    if (tracking.kind == FrameTrack::Move) return Range{r.bottom, r.top};
    return tracking.y_edge > 0 ? Range{-r.shrink_y, r.top} : Range{r.bottom, r.shrink_y};
}

RECTL tracked_rect()
{
    RECTL r = tracking.start;
    if (tracking.kind == FrameTrack::Move) {
        r.xLeft += tracking.dx;
        r.xRight += tracking.dx;
        r.yBottom += tracking.dy;
        r.yTop += tracking.dy;
        return r;
    }
    if (tracking.x_edge != 0) (tracking.x_edge > 0 ? r.xRight : r.xLeft) += tracking.dx;
    if (tracking.y_edge != 0) (tracking.y_edge > 0 ? r.yTop : r.yBottom) += tracking.dy;
    return r;
}

void place(HWND hwnd, const RECTL &r)
{
    WinSetWindowPos(hwnd, NULLHANDLE, static_cast<SHORT>(r.xLeft), static_cast<SHORT>(r.yBottom),
                    static_cast<SHORT>(r.xRight - r.xLeft), static_cast<SHORT>(r.yTop - r.yBottom),
                    SWP_MOVE | SWP_SIZE);
}

void finish(bool keep)
{
    const Tracking ended = tracking;
    tracking = Tracking{};
    if (!keep && find_window(ended.frame) != nullptr) place(ended.frame, ended.start);
    if (WinQueryCapture(HWND_DESKTOP, FALSE) == ended.bar) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
}

// Sizing, the first arrow on an axis chooses the edge on its side, which
// that arrow and the later ones on the axis move. A step that would take an
// edge past its reach is not taken.
void arrow(int sx, int sy)
{
    if (tracking.kind == FrameTrack::Size) {
        if (sx != 0 && tracking.x_edge == 0) tracking.x_edge = sx;
        if (sy != 0 && tracking.y_edge == 0) tracking.y_edge = sy;
    }
    const LONG dx = tracking.dx + sx * tracking.step.cx, dy = tracking.dy + sy * tracking.step.cy;
    if (!x_range().holds(dx) || !y_range().holds(dy)) return;
    tracking.dx = dx;
    tracking.dy = dy;
    place(tracking.frame, tracked_rect());
}

void key(USHORT flags, USHORT vkey)
{
    if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY)) return;
    switch (vkey) {
    case VK_LEFT:
        arrow(-1, 0);
        break;
    case VK_RIGHT:
        arrow(1, 0);
        break;
    case VK_UP:
        arrow(0, 1);
        break;
    case VK_DOWN:
        arrow(0, -1);
        break;
    case VK_NEWLINE:
    case VK_ENTER:
        finish(true);
        break;
    case VK_ESC:
        finish(false);
        break;
    default:
        break;
    }
}

// The pointer moves the frame as far as it goes from one message to the
// next; sizing, it moves the right and the bottom edge unless an arrow
// chose the other one.
void follow_pointer()
{
    const POINTL now = message_point();
    const std::optional<POINTL> before = tracking.pointer;
    tracking.pointer = now;
    if (!before) return;
    const LONG mx = now.x - before->x, my = now.y - before->y;
    if (mx == 0 && my == 0) return;
    if (tracking.kind == FrameTrack::Size) {
        if (mx != 0 && tracking.x_edge == 0) tracking.x_edge = 1;
        if (my != 0 && tracking.y_edge == 0) tracking.y_edge = -1;
    }
    tracking.dx = x_range().clamp(tracking.dx + mx);
    tracking.dy = y_range().clamp(tracking.dy + my);
    place(tracking.frame, tracked_rect());
}

bool begin(HWND hwnd, FrameTrack kind)
{
    const Window *frame = find_window(hwnd);
    HWND bar = WinWindowFromID(hwnd, FID_TITLEBAR);
    if (frame == nullptr || !is_top_level(*frame) || frame_of(hwnd) == nullptr || bar == NULLHANDLE) return false;
    if (!frame_command_applies(*frame, kind == FrameTrack::Move ? SC_MOVE : SC_SIZE)) return false;
    if (tracking_title_bar() != NULLHANDLE) return false;
    Tracking t;
    t.frame = hwnd;
    t.bar = bar;
    t.kind = kind;
    t.start = RECTL{frame->x, frame->y, frame->x + frame->cx, frame->y + frame->cy};
    t.step = current_driver()->char_cell();
    t.step.cx = std::max<LONG>(t.step.cx, 1);
    t.step.cy = std::max<LONG>(t.step.cy, 1);
    t.reach = reach_of(*frame, t.start, t.step);
    tracking = t;
    WinSetCapture(HWND_DESKTOP, bar);
    return true;
}

} // namespace

bool pm_track_frame(HWND hwnd, FrameTrack kind) { return begin(hwnd, kind); }

void frame_track_command(HWND hwnd, FrameTrack kind)
{
    const Window *frame = find_window(hwnd);
    if (frame == nullptr || !frame_command_applies(*frame, kind == FrameTrack::Move ? SC_MOVE : SC_SIZE)) return;
    const PmDriver *driver = current_driver();
    if (driver->hand_over_tracking != nullptr && driver->hand_over_tracking(hwnd, kind)) return;
    begin(hwnd, kind);
}

HWND tracking_title_bar()
{
    if (tracking.frame == NULLHANDLE) return NULLHANDLE;
    if (find_window(tracking.frame) == nullptr || find_window(tracking.bar) == nullptr) {
        tracking = Tracking{};
        return NULLHANDLE;
    }
    return tracking.bar;
}

bool frame_track_input(USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (tracking_title_bar() == NULLHANDLE) return false;
    switch (msg) {
    case WM_CHAR:
        key(SHORT1FROMMP(mp1), SHORT2FROMMP(mp2));
        return true;
    case WM_MOUSEMOVE:
        follow_pointer();
        return true;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        follow_pointer();
        finish(true);
        return true;
    case WM_BUTTON1UP:
    case WM_BUTTON2DOWN:
    case WM_BUTTON2UP:
    case WM_BUTTON2DBLCLK:
        return true;
    default:
        return false;
    }
}

void frame_track_leave(HWND frame)
{
    if (tracking_title_bar() != NULLHANDLE && tracking.frame == frame) finish(true);
}

void frame_track_follow_active(HWND active)
{
    if (tracking_title_bar() != NULLHANDLE && tracking.frame != active) finish(true);
}
