// Conversions between drive paths and host paths.

#include "hostpath.h"

#include <climits>
#include <cstdlib>

#include "doscalls.h"
#include "names.h"
#include "resolve.h"

namespace {

bool names_directory(const doscalls::DrivePath &path)
{
    return path.trailing || path.parts.empty() || path.parts.back() == "." || path.parts.back() == "..";
}

bool real_path(const std::string &path, std::string &real)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return false;
    real = resolved;
    return true;
}

}  // namespace

USHORT os2_host_path(std::string_view drivePath, std::string &hostPath)
{
    if (drivePath.empty()) return ERROR_PATH_NOT_FOUND;
    const doscalls::DrivePath path = doscalls::parse_drive_path(drivePath);
    const bool directory = names_directory(path);
    doscalls::Place dir;
    const size_t dirs = path.parts.size() - (directory ? 0 : 1);
    if (USHORT rc = doscalls::resolve_dir(path, dirs, dir); rc != NO_ERROR) return rc;
    hostPath = dir.host();
    if (directory) return NO_ERROR;

    const std::string &last = path.parts.back();
    std::string name;
    const USHORT rc = doscalls::find_name(hostPath, last, name);
    if (rc != NO_ERROR && rc != ERROR_FILE_NOT_FOUND) return rc;
    if (hostPath.back() != '/') hostPath += '/';
    hostPath += rc == NO_ERROR ? name : last;
    return NO_ERROR;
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
