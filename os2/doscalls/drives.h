// The drive table: which letters name which host directories, the current
// drive, and each drive's current directory. Layer-internal.
#pragma once

#include <string>
#include <vector>

#include "os2def.h"

namespace doscalls {

constexpr USHORT FIRST_DRIVE = 1; // A
constexpr USHORT LAST_DRIVE = 26; // Z

// A directory below a drive's root, as the names of its components in the
// case they have on disk.
using Components = std::vector<std::string>;

// Host path of a directory given as components below a root.
std::string join_host(const std::string &root, const Components &dirs);

bool drive_exists(USHORT drive);
// Bit 0 for A, bit 25 for Z.
ULONG existing_drives();
// The drive's root as a resolved host path; only for a drive that exists.
const std::string &drive_root(USHORT drive);

USHORT current_drive();
// Makes an existing drive current; the host's working directory follows.
// False, and nothing changed, when the host cannot enter the drive.
bool select_drive(USHORT drive);

const Components &current_dir(USHORT drive);
// The same as DosQCurDir reports it: shown names between backslashes.
const std::string &current_dir_text(USHORT drive);
// Sets an existing drive's current directory, open at dirfd (O_PATH, or
// AT_FDCWD for the working directory); when it is the current drive, the
// host's working directory follows. False, and nothing changed, when the
// host cannot enter it.
bool set_current_dir(USHORT drive, Components dirs, int dirfd);

// The drive with the longest root that covers a resolved host path, and the
// components of that path below the root; false when no drive covers it.
bool drive_covering(const std::string &realPath, USHORT &drive, Components &dirs);

} // namespace doscalls

// Reads the map from OS2_DRIVES afresh and takes the current drive and its
// directory from the host's working directory, as at start.
void os2_drives_reload();
