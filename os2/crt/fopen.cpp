// fopen on drive paths: binary modes are the host's streams, text modes
// translate line ends.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "crlf_stream.h"
#include "crt.h"
#include "doscalls.h"
#include "hostpath.h"

namespace {

struct Mode {
    int flags = 0;
    bool binary = false;
    std::string stdioMode; // the mode without "b", for the stream
};

// "r", "w" or "a", then "+", "b" and "x" in any order; other letters
// are left to the C library's taste and ignored.
bool parse_mode(const char *text, Mode &mode)
{
    if (text[0] != 'r' && text[0] != 'w' && text[0] != 'a') return false;
    bool plus = false, exclusive = false;
    for (const char *c = text + 1; *c; ++c) {
        if (*c == '+') plus = true;
        if (*c == 'b') mode.binary = true;
        if (*c == 'x') exclusive = true;
    }
    const int access = plus ? O_RDWR : text[0] == 'r' ? O_RDONLY : O_WRONLY;
    switch (text[0]) {
    case 'r':
        mode.flags = access;
        break;
    case 'w':
        mode.flags = access | O_CREAT | O_TRUNC;
        break;
    default:
        mode.flags = access | O_CREAT | O_APPEND;
        break; // 'a'
    }
    if (exclusive && text[0] != 'r') mode.flags |= O_EXCL;
    mode.stdioMode = std::string(1, text[0]) + (plus ? "+" : "");
    return true;
}

// Only the file that was found: not a name swapped for a link or a new file
// after it was listed.
int open_regular(const doscalls::HostEntry &entry, int flags)
{
    return doscalls::open_regular(entry.dir.get(), entry.name.c_str(), flags,
                                  entry.listed ? &entry.listed->file : nullptr);
}

// The entry a path names. Memory that fails on the way is a file that
// cannot be opened, not an exception out of the run time.
USHORT entry_of(const char *path, doscalls::HostEntry &entry, doscalls::Lookup lookup)
{
    try {
        return doscalls::host_entry(path, entry, lookup);
    } catch (const std::bad_alloc &) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

} // namespace

FILE *crt::fopen(const char *path, const char *mode)
{
    Mode parsed;
    if (path == nullptr || mode == nullptr || !parse_mode(mode, parsed)) {
        errno = EINVAL;
        return nullptr;
    }
    // A file read during a search is the entry the search handed out.
    const auto lookup = (parsed.flags & O_ACCMODE) == O_RDONLY ? doscalls::Lookup::Walk : doscalls::Lookup::Plain;
    doscalls::HostEntry entry;
    if (USHORT rc = entry_of(path, entry, lookup); rc != NO_ERROR) {
        errno = rc == ERROR_ACCESS_DENIED       ? EACCES
                : rc == ERROR_INVALID_NAME      ? EINVAL
                : rc == ERROR_NOT_ENOUGH_MEMORY ? ENOMEM
                                                : ENOENT;
        return nullptr;
    }
    // Started programs must not inherit the program's files.
    const int fd = open_regular(entry, parsed.flags);
    if (fd < 0) return nullptr;
    if (!parsed.binary) return crlf_stream(fd, parsed.stdioMode.c_str());
    FILE *stream = fdopen(fd, parsed.stdioMode.c_str());
    if (stream == nullptr) close(fd);
    return stream;
}
