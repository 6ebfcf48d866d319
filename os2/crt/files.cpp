// rename and remove on drive paths, and what a file that replaces another
// whole is written with.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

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

// A file of O_TMPFILE is named through its descriptor, which takes the
// right to read any file, else through the descriptor's entry in /proc.
constexpr char OWN_DESCRIPTORS[] = "/proc/self/fd";

int link_descriptor(int fd, int dir, const char *name)
{
    if (linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT) return -1; // ENOENT: not allowed to, or really none
    const std::string own = std::string(OWN_DESCRIPTORS) + "/" + std::to_string(fd);
    return linkat(AT_FDCWD, own.c_str(), dir, name, AT_SYMLINK_FOLLOW);
}

// The part of a drive path after its last separator or drive.
std::string_view last_part(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) return path.substr(slash + 1);
    return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

} // namespace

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

FILE *crt::fopen_unnamed(const char *beside)
{
    doscalls::HostEntry entry;
    if (!entry_of(beside, entry)) return nullptr;
    // Without a way to name the file later, it could never be kept.
    if (access(OWN_DESCRIPTORS, X_OK) != 0) {
        errno = EOPNOTSUPP;
        return nullptr;
    }
    // The mode is what a new file gets, less the umask.
    const int fd = openat(entry.dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // EISDIR: a kernel that does not know O_TMPFILE took it for O_DIRECTORY.
        if (errno == EISDIR) errno = EOPNOTSUPP;
        return nullptr;
    }
    FILE *stream = fdopen(fd, "w");
    if (stream == nullptr) close(fd);
    return stream;
}

int crt::flink(FILE *file, const char *path)
{
    doscalls::HostEntry entry;
    if (file == nullptr || fileno(file) < 0) {
        errno = EINVAL;
        return -1;
    }
    if (std::fflush(file) != 0 || !entry_of(path, entry)) return -1;
    if (entry.exists) {
        errno = EEXIST;
        return -1;
    }
    return link_descriptor(fileno(file), entry.dir.get(), entry.name.c_str());
}

int crt::fsync(FILE *file)
{
    if (file == nullptr || fileno(file) < 0) {
        errno = EINVAL;
        return -1;
    }
    if (std::fflush(file) != 0) return -1;
    return ::fsync(fileno(file));
}

int crt::fsync_dir(const char *path)
{
    doscalls::HostEntry entry;
    if (!entry_of(path, entry)) return -1;
    const int dir = openat(entry.dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    const int rc = ::fsync(dir);
    const int error = errno;
    close(dir);
    errno = error;
    return rc;
}

// Only a file the program could have made there: the very name it makes,
// never another's file or one with a second name, and nothing that is not a
// regular file. Looked at without following a link.
int crt::remove_leftover(const char *path)
{
    doscalls::HostEntry entry;
    if (!entry_of(path, entry)) return -1;
    struct stat st;
    if (!entry.exists || fstatat(entry.dir.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        errno = ENOENT;
        return -1;
    }
    if (entry.name != last_part(path) || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1) {
        errno = EPERM;
        return -1;
    }
    return unlinkat(entry.dir.get(), entry.name.c_str(), 0);
}
