// The X cursor of a system pointer (SPTR_*): the desktop's cursor theme's
// own, so that the program's pointers look as in the user's other programs.
#pragma once

#include "xlib.h"

#include "os2def.h"

// A new cursor; the caller frees it.
Cursor make_system_cursor(SHORT system);
