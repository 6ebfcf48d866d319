// rename and remove on drive paths.

#include <cerrno>
#include <cstdio>
#include <string>

#include "crt.h"
#include "doscalls.h"
#include "hostpath.h"

// Here the names are the host's own.
#undef rename
#undef remove

namespace {

bool host_of(const char *path, std::string &host)
{
    if (path == nullptr) {
        errno = EINVAL;
        return false;
    }
    if (USHORT rc = os2_host_path(path, host); rc != NO_ERROR) {
        errno = rc == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
        return false;
    }
    return true;
}

}  // namespace

int crt_rename(const char *from, const char *to)
{
    std::string hostFrom, hostTo;
    if (!host_of(from, hostFrom) || !host_of(to, hostTo)) return -1;
    return ::rename(hostFrom.c_str(), hostTo.c_str());
}

int crt_remove(const char *path)
{
    std::string host;
    if (!host_of(path, host)) return -1;
    return ::remove(host.c_str());
}
