// rename and remove on drive paths.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "crt.h"
#include "doscalls.h"
#include "hostpath.h"

namespace {

// Callers return -1 at once on false, so errno must be set on each failing way out.
bool entry_of(const char *path, doscalls::HostEntry &entry)
{
    if (path == nullptr) {
        errno = EINVAL;
        return false;
    }
    if (USHORT rc = doscalls::host_entry(path, entry); rc != NO_ERROR) {
        errno = rc == ERROR_ACCESS_DENIED ? EACCES : rc == ERROR_INVALID_NAME ? EINVAL : ENOENT;
        return false;
    }
    return true;
}

}  // namespace

// Both by the directories' descriptors, so that names of any depth work.
int crt::rename(const char *from, const char *to)
{
    doscalls::HostEntry source, target;
    // Both names are resolved before anything changes; if from fails, to is not looked up and
    // errno tells of from.
    if (!entry_of(from, source) || !entry_of(to, target)) return -1;
    return renameat(source.dir.get(), source.name.c_str(), target.dir.get(), target.name.c_str());
}

int crt::remove(const char *path)
{
    doscalls::HostEntry entry;
    if (!entry_of(path, entry)) return -1;
    if (unlinkat(entry.dir.get(), entry.name.c_str(), 0) == 0) return 0;
    // Linux answers EISDIR for a directory, which then goes only if it is empty; other errors keep
    // their errno.
    return errno == EISDIR ? unlinkat(entry.dir.get(), entry.name.c_str(), AT_REMOVEDIR) : -1;
}
