// Which rows of a terminal's screen show underlined cells, read from what
// tmux's capture-pane -e gives: the rows' text with the escape sequences
// that set each cell's attributes, an attribute holding until one unsets it,
// also across the end of a row.
#pragma once

#include <string>
#include <vector>

// Top to bottom; a row counts once, however many of its cells are underlined.
std::vector<int> underlined_rows(const std::string &styled_capture);
