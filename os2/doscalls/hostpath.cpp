// Conversions between drive paths and host paths.

#include "hostpath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>

#include "doscalls.h"
#include "found.h"
#include "listing.h"
#include "names.h"
#include "resolve.h"

namespace {

bool names_directory(const doscalls::DrivePath &path)
{
    return path.trailing || path.parts.empty() || path.parts.back() == "." || path.parts.back() == "..";
}

// Whether the first `count` parts, from the root, are the working directory
// as it is shown.
bool names_working_dir(const doscalls::DrivePath &path, size_t count)
{
    const USHORT drive = doscalls::current_drive();
    if (!path.rooted || (path.drive != doscalls::NO_DRIVE && path.drive != drive)) return false;
    const doscalls::Components &here = doscalls::current_dir(drive);
    if (count != here.size()) return false;
    for (size_t k = 0; k < count; ++k)
        if (!doscalls::shows_as(here[k], path.parts[k])) return false;
    return true;
}

// A host path given as it is: its directory must exist.
USHORT host_path_entry(std::string_view hostPath, doscalls::HostEntry &entry, std::string *path)
{
    const size_t slash = hostPath.find_last_of('/');
    const std::string dir(slash == 0 ? "/" : hostPath.substr(0, slash));
    entry.dir = doscalls::UniqueFd(open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!entry.dir) return doscalls::dir_error(errno);
    entry.name = hostPath.substr(slash + 1);
    if (entry.name.empty()) entry.name = '.';
    struct stat st;
    entry.exists = fstatat(entry.dir.get(), entry.name.c_str(), &st, 0) == 0;
    if (path != nullptr) *path = hostPath;
    return NO_ERROR;
}

bool real_path(const std::string &path, std::string &real)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return false;
    real = resolved;
    return true;
}

} // namespace

USHORT doscalls::host_entry(std::string_view drivePath, HostEntry &entry, Lookup lookup, std::string *hostPath)
{
    if (drivePath.empty()) return ERROR_PATH_NOT_FOUND;
    if (drivePath.substr(0, HOST_PATH_PREFIX.size()) == HOST_PATH_PREFIX)
        return host_path_entry(drivePath.substr(HOST_PATH_PREFIX.size() - 1), entry, hostPath);
    const DrivePath path = parse_drive_path(drivePath);
    const bool directory = names_directory(path);
    Place resolved;
    const size_t dirs = path.parts.size() - (directory ? 0 : 1);
    // The walk reading a file of the directory it is in needs no look-up,
    // nor a copy of where that is.
    const bool working = lookup == Lookup::Walk && names_working_dir(path, dirs);
    if (working) {
        entry.dir = UniqueFd(AT_FDCWD);
    } else if (USHORT rc = resolve_dir(path, dirs, resolved, lookup, &entry.dir); rc != NO_ERROR) {
        return rc;
    }
    if (!entry.dir) return dir_error(errno);
    const USHORT drive = working ? current_drive() : resolved.drive;
    const Components &at = working ? current_dir(drive) : resolved.dirs;
    if (hostPath != nullptr) *hostPath = join_host(drive_root(drive), at);
    if (directory) {
        entry.name = '.';
        entry.exists = true;
        return NO_ERROR;
    }

    const std::string &last = path.parts.back();
    Handed handed;
    const USHORT rc = name_in(drive, at, entry.dir.get(), last, lookup, entry.name, &handed);
    if (rc != NO_ERROR && rc != ERROR_FILE_NOT_FOUND) return rc;
    entry.exists = rc == NO_ERROR;
    if (!entry.exists) entry.name = last;
    // The walk's own open checks the file it reaches against this.
    if (handed.listing != nullptr) entry.listed = FoundId{handed.listing->dir_id(), handed.entry->id};
    if (hostPath != nullptr) {
        if (hostPath->back() != '/') *hostPath += '/';
        *hostPath += entry.name;
    }
    return NO_ERROR;
}

USHORT doscalls::listed_entry(std::string_view drivePath, HostEntry &entry, std::string *hostPath)
{
    const std::optional<FoundId> found = found_id(drivePath);
    const USHORT rc = host_entry(drivePath, entry, Lookup::Plain, hostPath);
    if (!found) return rc;
    // A listed path acts on the file that was listed or on nothing: not on
    // what a link, a case-blind match or a new file gives now, nor on a
    // name without it.
    if (rc == ERROR_PATH_NOT_FOUND || rc == ERROR_FILE_NOT_FOUND) return ERROR_NOT_THE_FOUND_FILE;
    if (rc != NO_ERROR) return rc;
    entry.listed = found;
    const bool same = entry.exists && is_found_entry(entry.dir.get(), entry.name.c_str(), *found);
    return same ? NO_ERROR : ERROR_NOT_THE_FOUND_FILE;
}

namespace {

std::vector<int> &passed()
{
    static std::vector<int> fds;
    return fds;
}

// A path another program can open although its whole host path is too long:
// through the directory's descriptor, which that program inherits.
std::string passed_path(const doscalls::HostEntry &entry, std::string whole)
{
    const int fd = fcntl(entry.dir.get(), F_DUPFD, 3); // without FD_CLOEXEC
    if (fd < 0) return whole;
    passed().insert(std::lower_bound(passed().begin(), passed().end(), fd), fd);
    return "/proc/self/fd/" + std::to_string(fd) + "/" + entry.name;
}

} // namespace

const std::vector<int> &doscalls::passed_descriptors() { return passed(); }

void os2_release_passed_paths()
{
    for (int fd : passed())
        close(fd);
    passed().clear();
}

USHORT os2_host_path(std::string_view drivePath, std::string &hostPath)
{
    try {
        doscalls::HostEntry entry;
        std::string whole;
        const USHORT rc = doscalls::listed_entry(drivePath, entry, &whole);
        if (rc != NO_ERROR) return rc;
        hostPath = whole.size() < PATH_MAX ? std::move(whole) : passed_path(entry, std::move(whole));
        return NO_ERROR;
    } catch (const std::bad_alloc &) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

bool os2_drive_path(std::string_view hostPath, std::string &drivePath)
{
    const std::string host(hostPath);
    std::string real;
    if (!real_path(host, real)) {
        // A file not made yet: its directory must exist.
        const size_t slash = host.find_last_of('/');
        const std::string last = slash == std::string::npos ? host : host.substr(slash + 1);
        const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
        if (last.empty() || last == "." || last == ".." || !real_path(parent, real)) return false;
        real += (real.back() == '/' ? "" : "/") + last;
    }
    doscalls::Place place;
    if (!doscalls::drive_covering(real, place.drive, place.dirs)) return false;
    // A host name with a backslash in it cannot be written as a drive path.
    for (const std::string &dir : place.dirs)
        if (dir.find('\\') != std::string::npos) return false;
    drivePath = doscalls::drive_text(place);
    return true;
}
