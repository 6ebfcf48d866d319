/*
 * Converts between desktop units and terminal cells by measuring y from the top edge and dividing
 * by the cell's size. Rectangles round outwards to take in partly covered cells, while points
 * round down to the one cell that holds them.
 */
#include "cells.h"

#include <algorithm>

namespace tty {

namespace {

// Floor division, also below zero, where windows hang off the screen.
LONG floor_div(LONG value, LONG by)
{
    LONG q = value / by;
    // Division truncates towards zero: -1 / 4 gives 0 with a remainder, so 1 is taken off and the
    // column is -1.
    return (value % by != 0 && (value < 0) != (by < 0)) ? q - 1 : q;
}

int down(LONG value, LONG by) { return static_cast<int>(floor_div(value, by)); }

int up(LONG value, LONG by) { return static_cast<int>(floor_div(value + by - 1, by)); }

} // namespace

CellRect cells_of(RECTL r, LONG desktopHeight)
{
    return CellRect{down(r.xLeft, UNITS_PER_COLUMN), down(desktopHeight - r.yTop, UNITS_PER_ROW),
                    up(r.xRight, UNITS_PER_COLUMN), up(desktopHeight - r.yBottom, UNITS_PER_ROW)};
}

Cell cell_at(POINTL p, LONG desktopHeight)
{
    // The 1 makes the topmost unit count as 0: at height 200, y 199 to 192 give row 0 and y 191
    // gives row 1.
    return Cell{static_cast<int>(floor_div(p.x, UNITS_PER_COLUMN)),
                static_cast<int>(floor_div(desktopHeight - 1 - p.y, UNITS_PER_ROW))};
}

POINTL point_of(Cell cell, LONG desktopHeight)
{
    LONG x = cell.col * UNITS_PER_COLUMN + UNITS_PER_COLUMN - 1;
    LONG fromTop = cell.row * UNITS_PER_ROW + UNITS_PER_ROW - 1;
    return POINTL{x, desktopHeight - 1 - fromTop};
}

CellRect intersect(const CellRect &a, const CellRect &b)
{
    // Rectangles that do not meet give right below left or bottom below top, which empty()
    // reports.
    return CellRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}

} // namespace tty
