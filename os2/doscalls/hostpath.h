// Drive paths and host paths, for the run time and the session manager.
// Layer-internal.
#pragma once

#include <string>
#include <string_view>

#include "os2def.h"

// The host path that a drive path names: absolute ("C:\DIR\F"), rooted
// ("\DIR\F"), drive-relative ("C:F") or relative ("DIR\F"), resolved
// case-blind. The last component need not exist, so that a file can be
// made; it then keeps the case given. NO_ERROR, ERROR_INVALID_DRIVE,
// ERROR_PATH_NOT_FOUND or ERROR_ACCESS_DENIED.
USHORT os2_host_path(std::string_view drivePath, std::string &hostPath);

// The drive path ("C:\DIR\F") that names a host path, absolute or relative
// to the working directory, through the drive with the longest root that
// covers it. The last component need not exist. False when no drive covers
// the path.
bool os2_drive_path(std::string_view hostPath, std::string &drivePath);
