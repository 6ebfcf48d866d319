// The file system a directory lies on. Asking the kernel (statfs) costs a
// sum over every processor on some file systems, and a walk asks for each
// directory twice, so the answer is kept for each mount. Layer-internal.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace doscalls {

// The status of an open file, with the mount it lies on where the kernel
// tells it; false with errno set when it cannot be asked.
bool status_of(int fd, struct statx &status);

// The file system of fd, whose status is `status`; false with errno set.
bool fs_of(int fd, const struct statx &status, struct statfs &fs);
bool fs_of(int fd, struct statfs &fs);

} // namespace doscalls
