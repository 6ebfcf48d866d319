// The markers on a frame's title line: "[-]" at its left for the system
// menu, "[_]" at its right for the minimise button. A marker is three cells
// wide, one more than the frame control it stands for, which stops short of
// the frame's border column; a click on any of its cells goes to the control.
#pragma once

#include <string_view>

#include "cells.h"
#include "window.h"

namespace tty {

constexpr std::string_view SYSMENU_MARK = "[-]";
constexpr std::string_view MINIMIZE_MARK = "[_]";

// Columns of the title line, counted from its left end; [begin, end).
struct MarkCols {
    int begin = 0, end = 0;
    bool holds(int col) const { return col >= begin && col < end; }
    bool empty() const { return end <= begin; }
};

// Where the markers stand on a frame's title line of that width; an empty
// range for a marker that the frame has not or that finds no room.
struct TitleMarks {
    MarkCols sysmenu, minimize;
};
TitleMarks title_marks(const Window &frame, int width);

// The desktop point that a click on a cell stands for: on a marker, a point
// inside its frame control; on a sizing frame's bottom line, its border;
// elsewhere the cell's own.
POINTL click_point(Cell cell);

} // namespace tty
