#include "view.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "tty_canvas.h"
#include "cell_writes.h"
#include "cursor.h"
#include "menu.h"
#include "tty_terminal.h"
#include "visibility.h"
#include "window.h"

namespace tty {

namespace {

// What the view keeps in sight: a window, and the cell in it where the
// keyboard acts (the typing position, the list's cursor line).
struct Sight {
    HWND hwnd = NULLHANDLE;
    CellRect whole{}, cursor{};
    bool operator==(const Sight &) const = default;
};

struct Span {
    int begin, end;
    int length() const { return end - begin; }
};

enum class Edge { Left, Right, Top, Bottom };

struct Mark {
    Edge edge;
    Cell at;
    chtype sign;
};

// The desktop cell shown in the terminal's top-left corner.
Cell origin{0, 0};
// What the view moved to last; it moves again when that changes.
std::optional<Sight> followed;

// The cells of every shown top-level window; a minimised one shows on the
// screen's bottom row, wherever the view is.
CellRect windows_extent()
{
    std::optional<CellRect> extent;
    if (const Window *desktop = find_window(HWND_DESKTOP))
        for (HWND child : desktop->children) {
            const Window *w = find_window(child);
            if (w == nullptr || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZED)) continue;
            const CellRect cells = window_cells(child);
            if (cells.empty()) continue;
            extent = !extent ? cells
                             : CellRect{std::min(extent->left, cells.left), std::min(extent->top, cells.top),
                                        std::max(extent->right, cells.right), std::max(extent->bottom, cells.bottom)};
        }
    return extent.value_or(CellRect{0, 0, 0, 0});
}

std::optional<Sight> sight()
{
    if (HWND pulldown = open_pulldown()) {
        const CellRect cells = window_cells(pulldown);
        return Sight{pulldown, cells, cells};
    }
    const Window *window = find_window(WinQueryFocus(HWND_DESKTOP, FALSE));
    if (window == nullptr || !is_showing(*window)) return std::nullopt;
    const CellRect whole = window_cells(window->hwnd);
    const Cell at = cursor_cell().value_or(Cell{whole.left, whole.top});
    return Sight{window->hwnd, whole, CellRect{at.col, at.row, at.col + 1, at.row + 1}};
}

// Where the view starts on one axis, the desktop's cells from lowest to
// highest being reachable.
struct Axis {
    int size;
    Span extent;
    int lowest() const { return std::min(extent.begin, 0); }
    int highest() const { return std::max(extent.end - size, lowest()); }
    int clamp(int start) const { return std::clamp(start, lowest(), highest()); }
};

// The view moves as little as it can from start so that the window shows
// whole, or where it is too large for that its cursor cell; the line of a
// cut edge is its marker's, so nothing wanted stands there.
int keep_in_sight(const Axis &axis, int start, Span whole, Span cursor)
{
    const Span wanted = whole.length() <= axis.size - 2 ? whole : cursor;
    int at = axis.clamp(start);
    const int cut_before = at > axis.extent.begin ? 1 : 0;
    const int cut_after = at + axis.size < axis.extent.end ? 1 : 0;
    if (wanted.begin < at + cut_before)
        at = wanted.begin - 1;
    else if (wanted.end > at + axis.size - cut_after)
        at = wanted.end + 1 - axis.size;
    return axis.clamp(at);
}

Axis across(const CellRect &extent) { return Axis{COLS, Span{extent.left, extent.right}}; }
Axis down(const CellRect &extent) { return Axis{LINES, Span{extent.top, extent.bottom}}; }

std::vector<Mark> edge_marks()
{
    const CellRect extent = windows_extent();
    std::vector<Mark> marks;
    if (origin.col > extent.left) marks.push_back(Mark{Edge::Left, Cell{0, LINES / 2}, '<'});
    if (origin.col + COLS < extent.right) marks.push_back(Mark{Edge::Right, Cell{COLS - 1, LINES / 2}, '>'});
    if (origin.row > extent.top) marks.push_back(Mark{Edge::Top, Cell{COLS / 2, 0}, '^'});
    if (origin.row + LINES < extent.bottom) marks.push_back(Mark{Edge::Bottom, Cell{COLS / 2, LINES - 1}, 'v'});
    return marks;
}

} // namespace

Cell desktop_cell(Cell screen) { return Cell{screen.col + origin.col, screen.row + origin.row}; }

Cell screen_cell(Cell desktop) { return Cell{desktop.col - origin.col, desktop.row - origin.row}; }

CellRect screen_rect(CellRect r)
{
    return CellRect{r.left - origin.col, r.top - origin.row, r.right - origin.col, r.bottom - origin.row};
}

void view_follow()
{
    const CellRect extent = windows_extent();
    const std::optional<Sight> now = sight();
    if (now && now != followed) {
        origin.col = keep_in_sight(across(extent), origin.col, Span{now->whole.left, now->whole.right},
                                   Span{now->cursor.left, now->cursor.right});
        origin.row = keep_in_sight(down(extent), origin.row, Span{now->whole.top, now->whole.bottom},
                                   Span{now->cursor.top, now->cursor.bottom});
    }
    followed = now;
    origin = Cell{across(extent).clamp(origin.col), down(extent).clamp(origin.row)};
}

void view_resized() { followed.reset(); }

void draw_edge_marks(WINDOW *screen)
{
    for (const Mark &mark : edge_marks())
        put_cell(screen, mark.at.row, mark.at.col, mark.sign | look(Look::Title));
}

bool edge_mark_pressed(Cell screen)
{
    for (const Mark &mark : edge_marks()) {
        if (mark.at.col != screen.col || mark.at.row != screen.row) continue;
        // Half a screen a click: a large dialog in a small terminal is
        // crossed in a few, and what was in sight stays partly so.
        const int cols = std::max(COLS / 2, 1), rows = std::max(LINES / 2, 1);
        switch (mark.edge) {
        case Edge::Left:
            origin.col -= cols;
            break;
        case Edge::Right:
            origin.col += cols;
            break;
        case Edge::Top:
            origin.row -= rows;
            break;
        case Edge::Bottom:
            origin.row += rows;
            break;
        }
        const CellRect extent = windows_extent();
        origin = Cell{across(extent).clamp(origin.col), down(extent).clamp(origin.row)};
        screen_changed();
        return true;
    }
    return false;
}

} // namespace tty
