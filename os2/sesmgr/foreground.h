// Running a host program on this program's own terminal and waiting for it.
// Layer-internal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "os2def.h"

namespace sesmgr {

// Runs argv (argv[0] a host path) with this program's standard streams, in
// the working directory, and returns when it has ended. Meanwhile the
// terminal's interrupt and quit keys are the program's alone, as they are
// for a shell's foreground job. NO_ERROR and its process id once it ran,
// else why it could not be run: ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_BAD_EXE_FORMAT, ERROR_NOT_ENOUGH_MEMORY.
USHORT run_foreground(const std::vector<std::string> &argv, pid_t &pid);

} // namespace sesmgr
