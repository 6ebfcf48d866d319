// Drive paths and host paths, for the run time and the session manager.
// Layer-internal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dirfd.h"
#include "found.h"
#include "os2def.h"
#include "resolve.h"

namespace doscalls {

// What a drive path names on the host: the directory it lies in, open, and
// its last component's name there, so that the entry can be reached however
// deep it lies.
struct HostEntry {
    UniqueFd dir;     // O_PATH
    std::string name; // on disk when it exists, else as given; "." for a directory
    bool exists = false;
    // What the entry was found to be, when the walk handed it out or the
    // program listed it: opening it must reach that file.
    std::optional<FoundId> listed;
};

// Resolves as os2_host_path does, but for the check of listed paths. With
// Lookup::Walk a name that a search in progress handed out is that very
// entry. The whole host path is composed
// only for a caller that asks for it: opening by the descriptor needs none.
USHORT host_entry(std::string_view drivePath, HostEntry &entry, Lookup lookup = Lookup::Plain,
                  std::string *hostPath = nullptr);

// host_entry, and for a path the program listed the check that it reaches
// the file that was listed: ERROR_NOT_THE_FOUND_FILE when another file
// stands there now, or none. What acts on a
// file the user picked from the list resolves this way; what the program
// writes of its own (the save file) does not.
USHORT listed_entry(std::string_view drivePath, HostEntry &entry, std::string *hostPath = nullptr);

// A path that lies on no drive, as DosSearchPath reports it: "//" and the
// host path after its leading "/".
constexpr std::string_view HOST_PATH_PREFIX = "//";

} // namespace doscalls

// The host path that a drive path names: absolute ("C:\DIR\F"), rooted
// ("\DIR\F"), drive-relative ("C:F") or relative ("DIR\F"), resolved
// case-blind. The last component need not exist, so that a file can be
// made; it then keeps the case given. A text that begins with "//" is a
// host path already. NO_ERROR, ERROR_INVALID_DRIVE, ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED or ERROR_INVALID_NAME (two entries answer alike); for
// a path the program listed, ERROR_NOT_THE_FOUND_FILE when the file listed
// is no longer there.
USHORT os2_host_path(std::string_view drivePath, std::string &hostPath);

// Host paths of os2_host_path that pass the host's length limit reach
// started programs as "/proc/self/fd/N/NAME" through a directory
// descriptor N that they inherit; the descriptors stay open until the
// program has started. Layer-internal.
namespace doscalls {
// The descriptors a program about to start must keep, in ascending order.
const std::vector<int> &passed_descriptors();
} // namespace doscalls
// Closes them once the program has started (or failed to).
void os2_release_passed_paths();

// The drive path ("C:\DIR\F") that names a host path, absolute or relative
// to the working directory, through the drive with the longest root that
// covers it. The last component need not exist. False when no drive covers
// the path.
bool os2_drive_path(std::string_view hostPath, std::string &drivePath);
