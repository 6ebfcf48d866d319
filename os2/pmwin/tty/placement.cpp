/*
 * Moves top-level frames so that their client area starts on a cell corner. The first showing and
 * every later change of the terminal's size lead to the same routine, which picks between rounding
 * the frame's own position and centring it, then moves the window. Two sets of handles carry the
 * state between calls: which frames have been placed, and which of those were centred.
 */
#include "placement.h"

#include <set>

#include "tty_canvas.h"
#include "frame.h"
#include "tty_terminal.h"
#include "view.h"

namespace tty {

namespace {

std::set<HWND> placed;
std::set<HWND> centred;

// Rounds to the nearest multiple of grid, halves upward. Plain division truncates toward zero, so
// negatives are floored by hand: -13 on a grid of 10 gives down = -20, and the remainder 7 lifts
// it to -10.
LONG round_to(LONG value, LONG grid)
{
    LONG down = value >= 0 ? value / grid * grid : -((-value + grid - 1) / grid) * grid;
    return value - down >= grid / 2 ? down + grid : down;
}

bool fits(const Window &w)
{
    const RECTL room = frame_room(w.hwnd);
    return w.x >= room.xLeft && w.y >= room.yBottom && w.x + w.cx <= room.xRight && w.y + w.cy <= room.yTop;
}

// Where the frame goes: the client area's top-left corner, and the frame
// position that puts it there.
POINTL position(const Window &w, const FrameMetrics &m, bool centre)
{
    LONG above = m.border_cy + m.title_cy;
    LONG client_left = 0, client_top = 0;
    if (centre) {
        // Whole cells for the border left of the client and for the band
        // above it; a frame's top row is its title line.
        LONG left_cells = (m.border_cx + UNITS_PER_COLUMN - 1) / UNITS_PER_COLUMN;
        LONG above_band = m.title_cy > 0 ? m.title_cy : m.border_cy;
        LONG above_cells = (above_band + UNITS_PER_ROW - 1) / UNITS_PER_ROW;
        // Both counts round up, so a partly covered cell at the right or bottom counts whole.
        LONG cols = left_cells + (w.cx - m.border_cx + UNITS_PER_COLUMN - 1) / UNITS_PER_COLUMN;
        LONG rows = above_cells + (w.cy - above + UNITS_PER_ROW - 1) / UNITS_PER_ROW;
        // A frame larger than the terminal starts at cell 0, so its title line stays visible and
        // the excess runs off the right and bottom.
        LONG left = std::max<LONG>((COLS - cols) / 2, 0);
        LONG top = std::max<LONG>((LINES - rows) / 2, 0);
        client_left = (left + left_cells) * UNITS_PER_COLUMN;
        client_top = desktop_cy() - (top + above_cells) * UNITS_PER_ROW;
    } else {
        client_left = round_to(w.x + m.border_cx, UNITS_PER_COLUMN);
        client_top = round_to(w.y + w.cy - above, UNITS_PER_ROW);
    }
    // Coordinates grow upward from the frame's bottom edge, hence the step up over the title and
    // border, then down by the full height.
    return POINTL{client_left - m.border_cx, client_top + above - w.cy};
}

void place(HWND hwnd, bool first)
{
    const Window *w = find_window(hwnd);
    const Frame *frame = frame_of(hwnd);
    if (w == nullptr || frame == nullptr || !is_top_level(*w)) return;
    // Noted before the maximised case returns, so that a resize reaches maximised frames too.
    placed.insert(hwnd);
    if (w->style & WS_MAXIMIZED) {
        const RECTL room = frame_room(hwnd);
        WinSetWindowPos(hwnd, NULLHANDLE, static_cast<SHORT>(room.xLeft), static_cast<SHORT>(room.yBottom),
                        static_cast<SHORT>(room.xRight - room.xLeft), static_cast<SHORT>(room.yTop - room.yBottom),
                        SWP_MOVE | SWP_SIZE);
        return;
    }
    // Once centred, a frame is centred anew at each resize, even if it would fit by then.
    bool centre = first ? !fits(*w) : centred.count(hwnd) != 0 || !fits(*w);
    if (centre)
        centred.insert(hwnd);
    else
        centred.erase(hwnd);
    POINTL at = position(*w, frame_metrics(w->style, frame->create_flags), centre);
    if (at.x != w->x || at.y != w->y)
        WinSetWindowPos(hwnd, NULLHANDLE, static_cast<SHORT>(at.x), static_cast<SHORT>(at.y), 0, 0, SWP_MOVE);
}

} // namespace

RECTL frame_room(HWND hwnd)
{
    const Window *w = find_window(hwnd);
    const Frame *frame = frame_of(hwnd);
    FrameMetrics m{0, 0, 0, 0};
    if (w != nullptr && frame != nullptr) m = frame_metrics(w->style, frame->create_flags);
    // The border above a title line shares the title's row (window_cells).
    const LONG above_title = m.title_cy > 0 ? m.border_cy : 0;
    return RECTL{m.border_cx, 0, desktop_cx(), desktop_cy() + above_title};
}

void place_shown_frame(HWND hwnd)
{
    if (placed.count(hwnd) == 0) place(hwnd, true);
}

void follow_terminal_size()
{
    const Window *desktop = find_window(HWND_DESKTOP);
    if (desktop == nullptr) return;
    // Iterates over a copy, since the calls below may change the desktop's list of children.
    for (HWND child : std::vector<HWND>(desktop->children)) {
        if (placed.count(child) != 0) place(child, false);
        canvas_follow(child);
        WinInvalidateRect(child, nullptr, TRUE);
    }
    view_resized();
    // Makes curses redraw the whole screen at the next refresh instead of only the differences,
    // which matters after another program has written on the terminal.
    clearok(curscr, TRUE);
    screen_changed();
}

// Afterwards the same handle value counts as never shown, and its next showing places it afresh.
void placement_forget(HWND hwnd)
{
    placed.erase(hwnd);
    centred.erase(hwnd);
}

void placement_forget_all()
{
    placed.clear();
    centred.clear();
}

} // namespace tty
