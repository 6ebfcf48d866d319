// Terminal keys as the WM_CHAR that the same key makes on the platform.
#pragma once

#include <optional>

#include "pmwin.h"

namespace tty {

struct TtyKey {
    USHORT flags;  // KC_*
    USHORT chr;
    USHORT vkey;
};

// A curses key code (a character, or KEY_*); nothing for a key the
// platform has no press for.
std::optional<TtyKey> key_of(int code);

}  // namespace tty
