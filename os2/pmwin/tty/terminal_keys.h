// Terminal keys as the WM_CHAR that the same key makes on the platform.
#pragma once

#include <optional>

#include "pmwin.h"

namespace tty {

struct TtyKey {
    USHORT flags; // KC_*
    USHORT chr;
    USHORT vkey;
};

// A curses key code (a character, or KEY_*); nothing for a key the
// platform has no press for.
std::optional<TtyKey> key_of(int code);

// Teaches curses the sequences for Home and End that other terminals send
// than the one the terminal's description names (a VT220, a multiplexer
// inside an xterm), where the description names no key of its own for them,
// and Alt with Space.
void learn_other_terminals_keys();

} // namespace tty
