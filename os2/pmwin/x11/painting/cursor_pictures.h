// The layer's own pictures of the system pointers for which the cursor font
// has no shape that reads as what they mean, shown when the desktop's
// cursor theme has none.
#pragma once

#include "pmres.h"

// A ring crossed by a bar; hot spot at its centre.
extern const POINTERRES NO_ENTRY_PICTURE;
// An arrow beside a small window; hot spot at the arrow's tip.
extern const POINTERRES PROGRAM_PICTURE;
