// The platform's codes for why a host program could not be started.
// Layer-internal.
#pragma once

#include "os2def.h"

namespace sesmgr {

// ERROR_FILE_NOT_FOUND, ERROR_BAD_EXE_FORMAT, ERROR_NOT_ENOUGH_MEMORY or
// ERROR_ACCESS_DENIED for an errno of fork or exec.
USHORT from_errno(int error);

} // namespace sesmgr
