// Starting a host program detached from this one. Layer-internal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "os2def.h"

namespace sesmgr {

// Runs argv (argv[0] a host path) in a session of its own, in the working
// directory, with its standard streams on /dev/null. It is never waited for
// and leaves no zombie: an intermediate child starts it and is reaped at
// once. NO_ERROR and its process id, or why it could not be run:
// ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_BAD_EXE_FORMAT,
// ERROR_NOT_ENOUGH_MEMORY.
USHORT start_detached(const std::vector<std::string> &argv, pid_t &pid);

} // namespace sesmgr
