// A shell's wait status as system answers it. Layer-internal.
#pragma once

namespace crt {

// The exit code, or 128 + the signal that ended the shell; -1 otherwise.
int shell_status(int waitStatus);

} // namespace crt
