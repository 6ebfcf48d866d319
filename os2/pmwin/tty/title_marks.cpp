#include "title_marks.h"

#include "tty_canvas.h"
#include "frame_edges.h"
#include "tty_terminal.h"

namespace tty {

namespace {

constexpr int MARK_COLS = 3;
// A title line narrower than this shows no marker: the title needs room.
constexpr int NARROWEST_WITH_MARKS = 6;

// The frame whose title line holds the cell, by the cells it covers: the
// border column at its right lies partly beyond the frame's edge.
const Window *frame_under(Cell cell)
{
    const Window *desktop = find_window(HWND_DESKTOP);
    if (desktop == nullptr) return nullptr;
    for (HWND child : desktop->children) {
        const Window *window = find_window(child);
        // A minimised frame shows elsewhere, along the bottom row.
        if (window == nullptr || !(window->style & WS_VISIBLE) || (window->style & WS_MINIMIZED)) continue;
        const CellRect cells = window_cells(child);
        if (!cells.holds(cell.col, cell.row)) continue;
        return window->kind == WindowKind::Frame && cells.top == cell.row ? window : nullptr;
    }
    return nullptr;
}

} // namespace

TitleMarks title_marks(const Window &frame, int width)
{
    TitleMarks marks;
    if (WinWindowFromID(frame.hwnd, FID_SYSMENU) != NULLHANDLE && width >= NARROWEST_WITH_MARKS)
        marks.sysmenu = MarkCols{0, MARK_COLS};
    if (WinWindowFromID(frame.hwnd, FID_MINMAX) != NULLHANDLE && width >= NARROWEST_WITH_MARKS + marks.sysmenu.end)
        marks.minimize = MarkCols{width - MARK_COLS, width};
    return marks;
}

POINTL click_point(Cell cell)
{
    if (std::optional<POINTL> border = bottom_border_point(cell)) return *border;
    const POINTL point = point_of(cell, desktop_cy());
    const Window *frame = frame_under(cell);
    if (frame == nullptr) return point;
    const CellRect cells = window_cells(frame->hwnd);
    const TitleMarks marks = title_marks(*frame, cells.cols());
    const int col = cell.col - cells.left;
    USHORT id = marks.sysmenu.holds(col) ? FID_SYSMENU : marks.minimize.holds(col) ? FID_MINMAX : 0;
    HWND control = id != 0 ? WinWindowFromID(frame->hwnd, id) : NULLHANDLE;
    if (control == NULLHANDLE) return point;
    // Its middle: the control's edges need not fall on the cells' edges.
    const Window *window = find_window(control);
    if (window == nullptr) return point;
    POINTL middle{window->cx / 2, window->cy / 2};
    WinMapWindowPoints(control, HWND_DESKTOP, &middle, 1);
    return middle;
}

} // namespace tty
