/*
 * Walks the desktop's children from the top down and lets the first shown, unminimised window
 * covering the cell decide the answer.
 */
#include "frame_edges.h"

#include "tty_canvas.h"
#include "tty_terminal.h"
#include "window.h"

namespace tty {

std::optional<POINTL> bottom_border_point(Cell cell)
{
    const Window *desktop = find_window(HWND_DESKTOP);
    if (desktop == nullptr) return std::nullopt;
    // The uppermost window that shows in the cell takes the press.
    for (HWND child : desktop->children) {
        const Window *window = find_window(child);
        if (window == nullptr || !(window->style & WS_VISIBLE) || (window->style & WS_MINIMIZED)) continue;
        const CellRect cells = window_cells(child);
        if (!cells.holds(cell.col, cell.row)) continue;
        if (window->kind != WindowKind::Frame || !(window->style & FS_SIZEBORDER) || cell.row != cells.bottom - 1)
            return std::nullopt;
        // With a desktop 200 high and a frame at y 4, point_of gives y 0 for row 24, below the
        // frame; window->y gives 4, its lowest unit.
        return POINTL{point_of(cell, desktop_cy()).x, window->y};
    }
    return std::nullopt;
}

} // namespace tty
