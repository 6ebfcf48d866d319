// The command processor's own START. Layer-internal.
#pragma once

#include <string_view>
#include <vector>

#include "command_words.h"

namespace crt {

// True when the first word asks for START, in any letter case.
bool is_start_command(const std::vector<CommandWord> &words);

// START /C command (the /C may be left out): starts the rest of the command
// text in a session of its own, as "CMD.EXE /C" does, and does not wait for
// it; an ERASE or DEL is carried out at once, as system does it. 0 once it
// started, else the platform's error code of why it could not
// start (2: no such program, 5: not allowed to run it, 87: no command,
// 123: a path in it names a file that cannot be told apart from another).
int start_in_session(std::string_view command, const std::vector<CommandWord> &words);

} // namespace crt
