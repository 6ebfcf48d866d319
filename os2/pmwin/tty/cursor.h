// Where the terminal's cursor stands: in the control with the focus, where
// typing goes or on its mark, so the focus shows in any terminal.
#pragma once

#include <optional>

#include "cells.h"

namespace tty {

// The desktop's cell, which the view keeps in sight; nothing when no shown
// control has the focus or a pull-down is open.
std::optional<Cell> cursor_cell();

} // namespace tty
