// Where the core's coordinates fall on the terminal's grid. The driver's
// unit is the dialog unit: a cell is 4 units wide and 8 high. The core's y
// grows upwards from the desktop's bottom edge, the terminal's rows grow
// downwards from its top.
#pragma once

#include "os2def.h"

namespace tty {

constexpr LONG UNITS_PER_COLUMN = 4;
constexpr LONG UNITS_PER_ROW = 8;

// Cells from left/top (inclusive) to right/bottom (exclusive), as screen
// columns and rows.
struct CellRect {
    int left, top, right, bottom;
    int cols() const { return right > left ? right - left : 0; }
    int rows() const { return bottom > top ? bottom - top : 0; }
    bool empty() const { return cols() == 0 || rows() == 0; }
    bool holds(int col, int row) const { return col >= left && col < right && row >= top && row < bottom; }
    bool operator==(const CellRect &) const = default;
};

struct Cell {
    int col, row;
};

// The cells that a rectangle of the desktop touches: a control at x, y
// (from the top) begins in column x / 4 and row y / 8, and its text shows
// from there.
CellRect cells_of(RECTL desktop, LONG desktopHeight);
// The cell that holds a point of the desktop.
Cell cell_at(POINTL desktop, LONG desktopHeight);
// The desktop point that a click on a cell stands for: the cell's last
// unit, which lies inside every window of at least a cell's size that
// begins in that cell, whatever its offset from the grid.
POINTL point_of(Cell cell, LONG desktopHeight);
CellRect intersect(const CellRect &a, const CellRect &b);

} // namespace tty
