// Where a session that needs a terminal gets one. Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sesmgr {

// Whether the program runs where there is a display (DISPLAY is set).
bool on_display();

// The host path of the user's terminal emulator ($TERMINAL,
// x-terminal-emulator, xterm) where a window of it can be opened; false
// without a display or an emulator.
bool find_emulator(std::string &hostPath);

// The command line that runs argv in that emulator, with the title where it
// takes one.
std::vector<std::string> emulator_line(const std::string &emulator, const std::vector<std::string> &argv,
                                       std::string_view title);

} // namespace sesmgr
