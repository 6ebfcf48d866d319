// Where a session that needs a terminal gets one. Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sesmgr {

// Whether the program runs where there is a display (DISPLAY is set).
bool on_display();

// Whether a terminal emulator window can be opened: a display and an
// emulator to open on it.
bool emulator_found();

// The command line that runs argv in the user's terminal emulator
// ($TERMINAL, x-terminal-emulator, xterm), with the title where it takes
// one; false without a display or an emulator.
bool in_emulator(const std::vector<std::string> &argv, std::string_view title, std::vector<std::string> &line);

}  // namespace sesmgr
