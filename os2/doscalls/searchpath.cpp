// Path search: DosSearchPath over a list of directories, drive paths or
// host paths, separated as the host separates PATH. A host directory that
// lies on no drive is searched too; a file found there is reported as a
// host path that fopen takes.

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dirfd.h"
#include "doscalls.h"
#include "hostpath.h"
#include "names.h"
#include "resolve.h"

namespace {

constexpr char LIST_SEPARATOR = ':';

// Splits at the host's separator; a single letter followed by a piece that
// begins with a backslash was a drive path ("C:\X") and is joined again.
std::vector<std::string> split_list(std::string_view list)
{
    std::vector<std::string> pieces;
    while (true) {
        const size_t end = list.find(LIST_SEPARATOR);
        std::string piece(list.substr(0, end));
        const bool driveRest = !pieces.empty() && pieces.back().size() == 1 && !piece.empty() && piece[0] == '\\' &&
                               doscalls::fold(pieces.back()[0]) >= 'a' && doscalls::fold(pieces.back()[0]) <= 'z';
        if (driveRest)
            pieces.back() += LIST_SEPARATOR + piece;
        else
            pieces.push_back(std::move(piece));
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return pieces;
}

bool drive_path_entry(const std::string &entry) { return entry[0] == '\\' || (entry.size() >= 2 && entry[1] == ':'); }

bool regular_at(int dirfd, const std::string &name)
{
    struct stat st;
    return fstatat(dirfd, name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
}

// The drive path of the file in a directory, when it is there as a file.
bool file_in(doscalls::Place dir, const doscalls::DrivePath &name, std::string &found)
{
    doscalls::UniqueFd at;
    if (doscalls::resolve_from(dir, name.parts, name.parts.size() - 1, doscalls::Lookup::Plain, &at) != NO_ERROR)
        return false;
    std::string onDisk;
    if (!at || doscalls::find_name(at.get(), name.parts.back(), onDisk) != NO_ERROR || !regular_at(at.get(), onDisk))
        return false;
    dir.dirs.push_back(onDisk);
    found = doscalls::drive_text(dir);
    return true;
}

// The file in a host directory that lies on no drive, by its name as
// given, as a host path that fopen takes.
bool file_in_host(const std::string &hostDir, const doscalls::DrivePath &name, std::string &found)
{
    std::string path = hostDir;
    for (const std::string &part : name.parts)
        path += (path.back() == '/' ? "" : "/") + part;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    found = std::string(doscalls::HOST_PATH_PREFIX) + path.substr(1);
    return true;
}

// Whether the file is in the directory one entry of the list names: a drive
// path, or a host directory on a drive or on none.
bool file_in_entry(const std::string &entry, const doscalls::DrivePath &name, std::string &found)
{
    if (entry.empty()) return false;
    doscalls::Place place;
    if (drive_path_entry(entry)) {
        const doscalls::DrivePath path = doscalls::parse_drive_path(entry);
        return doscalls::resolve_dir(path, path.parts.size(), place) == NO_ERROR && file_in(place, name, found);
    }
    char real[PATH_MAX];
    if (realpath(entry.c_str(), real) == nullptr) return false;
    if (doscalls::drive_covering(real, place.drive, place.dirs)) return file_in(place, name, found);
    return file_in_host(real, name, found);
}

} // namespace

USHORT DosSearchPath(USHORT fsSearch, PCSZ pszPath, PCSZ pszFName, PBYTE pBuf, USHORT cbBuf)
{
    if (pszFName == nullptr || pBuf == nullptr) return ERROR_INVALID_PARAMETER;
    const char *list = pszPath;
    if (fsSearch & SEARCH_ENVIRONMENT) list = pszPath != nullptr ? std::getenv(pszPath) : nullptr;

    const doscalls::DrivePath name = doscalls::parse_drive_path(pszFName);
    if (name.parts.empty() || name.trailing) return ERROR_FILE_NOT_FOUND;
    std::string found;
    doscalls::Place place;
    bool hit = (fsSearch & SEARCH_CUR_DIRECTORY) &&
               doscalls::resolve_dir(doscalls::DrivePath{}, 0, place) == NO_ERROR && file_in(place, name, found);
    if (!hit && list != nullptr) {
        for (const std::string &entry : split_list(list)) {
            hit = file_in_entry(entry, name, found);
            if (hit) break;
        }
    }
    if (!hit) return ERROR_FILE_NOT_FOUND;
    if (found.size() + 1 > cbBuf) return ERROR_BUFFER_OVERFLOW;
    std::memcpy(pBuf, found.c_str(), found.size() + 1);
    return NO_ERROR;
}
