// Drive paths ("D:\A\B", "\A", "A\B", "D:A") and their resolution to
// directories on disk, component by component and without regard to case.
// Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drives.h"

namespace doscalls {

constexpr USHORT NO_DRIVE = 0;       // the path names none: the current drive
constexpr USHORT BAD_DRIVE = 0xFFFF;  // "1:" and the like

struct DrivePath {
    USHORT drive = NO_DRIVE;
    bool rooted = false;              // begins with a separator
    bool trailing = false;            // ends with a separator
    std::vector<std::string> parts;  // between separators, empty ones left out
};

bool is_separator(char c);
// Both "\" and "/" separate components.
DrivePath parse_drive_path(std::string_view text);

// A directory of a drive, as the layer keeps current directories.
struct Place {
    USHORT drive = NO_DRIVE;
    Components dirs;
    std::string host() const { return join_host(drive_root(drive), dirs); }
};

// Resolves the first `count` parts of a path as directories, from the root
// of its drive or from that drive's current directory. "." stays, ".." goes
// up one and fails at the root. NO_ERROR, ERROR_INVALID_DRIVE,
// ERROR_PATH_NOT_FOUND or ERROR_ACCESS_DENIED.
USHORT resolve_dir(const DrivePath &path, size_t count, Place &place);
// The same from a directory already resolved; place moves along.
USHORT resolve_from(Place &place, const std::vector<std::string> &parts, size_t count);

// "C:\A\B", or "C:\" for the root.
std::string drive_text(const Place &place);

}  // namespace doscalls
