// Where a session that needs a terminal gets one. Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sesmgr {

// The command line that runs argv in a terminal: with a display, in the
// user's terminal emulator ($TERMINAL, x-terminal-emulator, xterm) with the
// title where it takes one; otherwise argv itself, to run without one.
std::vector<std::string> in_terminal(std::vector<std::string> argv, std::string_view title);

}  // namespace sesmgr
