// Key names of the script, as the WM_CHAR that the key press makes.
#pragma once

#include <optional>
#include <string_view>

#include "pmwin.h"

struct KeyPress {
    USHORT flags; // KC_*
    USHORT chr;
    USHORT vkey;
};

// Tab, Enter, F5, Shift+Tab, a single printable character...; nothing for an
// unknown name.
std::optional<KeyPress> key_named(std::string_view name);
