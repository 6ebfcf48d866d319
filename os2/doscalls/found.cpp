// The table of found files. Only a hash of each path is kept, so that a full
// list costs little memory; two paths that collide can only make an action
// refuse, since the identities must match as well.

#include "found.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <new>
#include <string>
#include <unordered_map>

#include "describe.h"
#include "doscalls.h"
#include "hostpath.h"
#include "listing.h"

namespace doscalls {
namespace {

std::unordered_map<size_t, FoundId> &table()
{
    static std::unordered_map<size_t, FoundId> found;
    return found;
}

size_t key_of(std::string_view drivePath) { return std::hash<std::string_view>{}(drivePath); }

// A list holds at most 32,767 lines: room for them all is made once, so
// that noting files never moves the table.
void note(std::string_view drivePath, const FoundId &id)
{
    constexpr size_t MOST_LINES = 32767;
    if (table().empty()) table().reserve(MOST_LINES);
    table()[key_of(drivePath)] = id;
}

} // namespace

FileId id_of(const struct statx &x)
{
    const bool born = (x.stx_mask & STATX_BTIME) != 0;
    return {makedev(x.stx_dev_major, x.stx_dev_minor), x.stx_ino,
            born ? x.stx_btime.tv_sec * 1'000'000'000LL + x.stx_btime.tv_nsec : 0};
}

bool id_at(int dir, const char *name, FileId &id)
{
    struct statx x;
    const int flags = (*name == '\0' ? AT_EMPTY_PATH : 0) | AT_STATX_SYNC_AS_STAT;
    if (statx(dir, name, flags, ID_FIELDS, &x) != 0) return false;
    id = id_of(x);
    return true;
}

std::optional<FoundId> found_id(std::string_view drivePath)
{
    if (table().empty()) return std::nullopt;
    const auto found = table().find(key_of(drivePath));
    if (found == table().end()) return std::nullopt;
    return found->second;
}

bool is_found_dir(int dir, const FoundId &found)
{
    FileId id;
    return id_at(dir, ".", id) && id == found.dir;
}

int open_regular(int dir, const char *name, int flags, const FileId *expected)
{
    const int fd = openat(dir, name, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct statx x;
    const bool known = statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE | ID_FIELDS, &x) == 0;
    const int error = !known                                         ? errno
                      : expected != nullptr && id_of(x) != *expected ? ENOENT
                      : S_ISREG(x.stx_mode)                          ? 0
                      : S_ISDIR(x.stx_mode)                          ? EISDIR
                                                                     : EACCES;
    if (error != 0) {
        close(fd);
        errno = error;
        return -1;
    }
    // O_NONBLOCK stays: it changes nothing for a regular file.
    return fd;
}

bool is_found_entry(int dir, const char *name, const FoundId &found)
{
    FileId id;
    return is_found_dir(dir, found) && id_at(dir, name, id) && id == found.file;
}

} // namespace doscalls

void os2_note_found(PCSZ pszPath)
{
    if (pszPath == nullptr) return;
    try {
        doscalls::HostEntry entry;
        // The walk's own file: the entry its search handed out.
        if (doscalls::host_entry(pszPath, entry, doscalls::Lookup::Walk) != NO_ERROR || !entry.exists) return;
        doscalls::FoundId id;
        if (entry.listed) {
            id = *entry.listed;
        } else if (!doscalls::id_at(entry.dir.get(), ".", id.dir) ||
                   !doscalls::id_at(entry.dir.get(), entry.name.c_str(), id.file)) {
            return;
        }
        doscalls::note(pszPath, id);
    } catch (const std::bad_alloc &) {
        // Unnoted, the path is looked up as a typed one would be.
    }
}

void os2_note_found_as(PCSZ pszPath, const FOUNDDIR *pdir, const FOUNDFILE *pfile)
{
    if (pszPath == nullptr || pdir == nullptr || pfile == nullptr) return;
    const doscalls::FileId file = doscalls::id_of(*pfile);
    try {
        doscalls::note(pszPath, doscalls::FoundId{pdir->dirId, file});
    } catch (const std::bad_alloc &) {
        // Unnoted, the path is looked up as a typed one would be.
    }
}

void os2_forget_found() { std::unordered_map<size_t, doscalls::FoundId>().swap(doscalls::table()); }

USHORT os2_check_found(PCSZ pszPath)
{
    if (pszPath == nullptr) return ERROR_INVALID_PARAMETER;
    try {
        doscalls::HostEntry entry;
        const USHORT rc = doscalls::listed_entry(pszPath, entry);
        if (rc != NO_ERROR) return rc;
        return entry.exists ? NO_ERROR : ERROR_FILE_NOT_FOUND;
    } catch (const std::bad_alloc &) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}
