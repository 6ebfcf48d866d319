#include "dropped_file.h"

#include <cstring>

#include "doscalls.h"
#include "hostpath.h"

bool take_dropped_file(ULONG farptr, std::string &hostPath)
{
    SEL sel = SELECTOROF(farptr);
    USHORT off = OFFSETOF(farptr);
    const auto *segment = static_cast<const char *>(MAKEP(sel, off));
    if (segment == nullptr) return false;
    // The whole of it must be there, so that no read runs past the end.
    bool whole = off <= 0xFFFF - (DROP_SEGMENT_SIZE - 1) &&
                 MAKEP(sel, static_cast<USHORT>(off + DROP_SEGMENT_SIZE - 1)) != nullptr;
    std::string drivePath;
    if (whole) {
        // A path without its NUL is cut at the segment's end.
        const char *path = segment + DROP_PATH_OFFSET;
        drivePath.assign(path, strnlen(path, DROP_SEGMENT_SIZE - DROP_PATH_OFFSET));
    }
    DosFreeSeg(sel);
    return !drivePath.empty() && os2_host_path(drivePath, hostPath) == NO_ERROR;
}
