#include "dropped_file.h"

#include <cstring>

#include "doscalls.h"
#include "hostpath.h"

bool take_dropped_file(ULONG farptr, std::string &hostPath)
{
    SEL sel = SELECTOROF(farptr);
    const auto *segment = static_cast<const char *>(MAKEP(sel, 0));
    if (segment == nullptr) return false;
    // A path without its NUL is cut at the segment's end.
    const char *path = segment + DROP_PATH_OFFSET;
    std::string drivePath(path, strnlen(path, DROP_SEGMENT_SIZE - DROP_PATH_OFFSET));
    DosFreeSeg(sel);
    return !drivePath.empty() && os2_host_path(drivePath, hostPath) == NO_ERROR;
}
