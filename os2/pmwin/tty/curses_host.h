// curses, after the layer's types. curses defines TRUE and FALSE as macros
// of the same values as the layer's constants; the constants stay.
#pragma once

#include "os2def.h"

#include <curses.h>

namespace tty {

#undef TRUE
#undef FALSE

}  // namespace tty
