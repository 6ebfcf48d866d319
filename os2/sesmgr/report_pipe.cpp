/*
 * Loops over write and read, because a single call on a pipe may move fewer bytes than asked.
 */
#include "report_pipe.h"

#include <unistd.h>

#include <cerrno>

namespace sesmgr {

void write_all(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
}

bool read_all(int fd, void *data, size_t size)
{
    char *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero is end of file: the bytes read before it stay in data, so false can leave the
        // buffer partly filled.
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace sesmgr
