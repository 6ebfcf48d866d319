// A key press of the X server as the WM_CHAR it makes.
#pragma once

#include "xlib.h"

#include <optional>

#include "os2def.h"

struct KeyStroke {
    USHORT flags; // KC_*
    USHORT chr;
    USHORT vkey;
};

// Nothing for keys that make no WM_CHAR (a shift key alone, say).
std::optional<KeyStroke> key_of(XKeyEvent &event);
// KC_SHIFT, KC_CTRL and KC_ALT of an event's modifier state.
USHORT shift_flags(unsigned state);
