// What a child tells its parent through a pipe before it execs: a pid, an
// errno. Layer-internal.
#pragma once

#include <cstddef>

namespace sesmgr {

// Writes all of it, or as much as the pipe takes. Async-signal-safe, for a
// child between fork and exec.
void write_all(int fd, const void *data, size_t size);

// Reads exactly size bytes; false at end of file or on an error.
bool read_all(int fd, void *data, size_t size);

} // namespace sesmgr
