// The command processor's START: a command in a session of its own.
// Layer-internal.
#pragma once

#include <sys/types.h>

#include <string_view>

#include "os2def.h"

namespace sesmgr {

// Starts the command text as "CMD.EXE /C command" would and returns without
// waiting for it: in the user's terminal emulator where there is a display
// and one, else detached with its standard streams on /dev/null. Never on
// this program's own terminal, which the program would have to give up until
// the command ended. NO_ERROR and its process id, or why nothing started, as
// DosStartSession answers it.
USHORT start_command(std::string_view command, pid_t &pid);

} // namespace sesmgr
