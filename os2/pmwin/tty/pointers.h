// Pointer pictures in a terminal: a two-character sign each.
#pragma once

#include <string_view>

#include "pmwin.h"

namespace tty {

// "oo" for the eyes (350 and 255), "<<" for the eyes glancing left (254),
// a sign of its own for each system pointer; nothing for no pointer.
std::string_view pointer_sign(HPOINTER hptr);

} // namespace tty
