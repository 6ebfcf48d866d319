// A frame's bottom line on the terminal: its row holds the frame's bottom
// border only in part, above the unit that a click on a cell stands for.
#pragma once

#include <optional>

#include "cells.h"
#include "os2def.h"

namespace tty {

// On the bottom line of a frame with a sizing border, the point of its
// border below the cell's column, so that a press there sizes the frame;
// nothing elsewhere.
std::optional<POINTL> bottom_border_point(Cell cell);

} // namespace tty
