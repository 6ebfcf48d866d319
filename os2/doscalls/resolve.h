// Drive paths ("D:\A\B", "\A", "A\B", "D:A") and their resolution to
// directories on disk, component by component and without regard to case.
// Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dirfd.h"
#include "drives.h"

namespace doscalls {

struct Handed;

constexpr USHORT NO_DRIVE = 0;       // the path names none: the current drive
constexpr USHORT BAD_DRIVE = 0xFFFF; // "1:" and the like

struct DrivePath {
    USHORT drive = NO_DRIVE;
    bool rooted = false;            // begins with a separator
    bool trailing = false;          // ends with a separator
    std::vector<std::string> parts; // between separators, empty ones left out
};

bool is_separator(char c);
// Both "\" and "/" separate components.
DrivePath parse_drive_path(std::string_view text);

// A directory of a drive, as the layer keeps current directories: the
// components are the names on disk.
struct Place {
    USHORT drive = NO_DRIVE;
    Components dirs;
    std::string host() const { return join_host(drive_root(drive), dirs); }
    bool operator==(const Place &) const = default;
};

// Whether a name may also be the one a directory search in progress has
// just handed out: the walk enters, and reads, exactly that entry even when
// another shows alike.
enum class Lookup { Plain, Walk };

// Resolves the first `count` parts of a path as directories, from the root
// of its drive or from that drive's current directory. "." stays, ".." goes
// up one and fails at the root. NO_ERROR, ERROR_INVALID_DRIVE,
// ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED or ERROR_INVALID_NAME. With
// `reached`, the directory arrived at is handed back open (O_PATH, or
// AT_FDCWD for the host's working directory).
USHORT resolve_dir(const DrivePath &path, size_t count, Place &place, Lookup lookup = Lookup::Plain,
                   UniqueFd *reached = nullptr);
// The same from a directory already resolved; place moves along.
USHORT resolve_from(Place &place, const std::vector<std::string> &parts, size_t count, Lookup lookup = Lookup::Plain,
                    UniqueFd *reached = nullptr);

// The current directory of the current drive, which the host's working
// directory follows.
bool is_working_dir(const Place &place);
// The directory open at `place`: AT_FDCWD for the working directory, which
// needs no look-up, else opened O_PATH.
UniqueFd open_place(const Place &place);
// The name on disk of one component in a directory: that of the entry a
// search handed out (Lookup::Walk; *handed is then that search and entry),
// else as find_name finds it.
USHORT name_in(USHORT drive, const Components &dirs, int dirfd, std::string_view part, Lookup lookup,
               std::string &onDisk, Handed *handed = nullptr);

// "C:\A\B", or "C:\" for the root, each name as it is shown.
std::string drive_text(const Place &place);

} // namespace doscalls
