// curses, after the layer's types, with its wide characters (ncursesw).
// curses defines TRUE and FALSE as macros of the same values as the
// layer's constants; the constants stay.
#pragma once

#include "os2def.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace tty {

#undef TRUE
#undef FALSE

} // namespace tty
