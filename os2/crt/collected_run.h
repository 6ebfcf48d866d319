// Running the host shell with its output kept rather than shown.
// Layer-internal.
#pragma once

#include <string>

namespace crt {

// Runs "sh -c text" in a session of its own without a terminal, with
// standard input on /dev/null and standard output and error into a pipe
// that is read, without ever blocking, into the kept output. While it runs,
// system_waiting is asked between short waits; when it answers nonzero
// the command's process group is killed. What is in the pipe when the
// shell ends is kept, and a program it left behind holding the pipe is not
// waited for. The status as system answers it; -1 when it could not start.
int run_collected(const std::string &text);

} // namespace crt
