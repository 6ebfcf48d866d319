// Which encoding the terminal shows: UTF-8 where the locale the user set
// says so, else a byte a cell, as in the C locale.
#pragma once

#include <string_view>

#include "text_cells.h"

namespace tty {

// Takes the locale from the environment as the terminal opens. Another
// than UTF-8 is put back as it was, so that everything stays as it is in
// the C locale.
void choose_encoding();
Encoding terminal_encoding();

// The cells a text takes on the terminal.
inline int shown_cells(std::string_view text) { return cells_of(text, terminal_encoding()); }

} // namespace tty
