// Current directories: DosChDir and DosQCurDir.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "doscalls.h"
#include "pseudofs.h"
#include "resolve.h"

namespace {

// A directory one cannot list, or not pass through, cannot be entered; nor
// can one of the kernel's pseudo file systems.
USHORT check_enterable(const std::string &host)
{
    if (doscalls::on_pseudo_fs(host)) return ERROR_ACCESS_DENIED;
    const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    close(fd);
    return faccessat(AT_FDCWD, host.c_str(), X_OK, AT_EACCESS) == 0 ? NO_ERROR : ERROR_ACCESS_DENIED;
}

}  // namespace

USHORT DosChDir(PCSZ pszDirPath, ULONG)
{
    if (pszDirPath == nullptr || *pszDirPath == '\0') return ERROR_PATH_NOT_FOUND;
    const doscalls::DrivePath path = doscalls::parse_drive_path(pszDirPath);
    doscalls::Place place;
    if (USHORT rc = doscalls::resolve_dir(path, path.parts.size(), place); rc != NO_ERROR) return rc;
    if (USHORT rc = check_enterable(place.host()); rc != NO_ERROR) return rc;
    return doscalls::set_current_dir(place.drive, std::move(place.dirs)) ? NO_ERROR : ERROR_ACCESS_DENIED;
}

USHORT DosQCurDir(USHORT usDriveNumber, PBYTE pszPathBuf, PUSHORT pcbPathBuf)
{
    if (pcbPathBuf == nullptr) return ERROR_INVALID_PARAMETER;
    const USHORT drive = usDriveNumber == 0 ? doscalls::current_drive() : usDriveNumber;
    if (!doscalls::drive_exists(drive)) return ERROR_INVALID_DRIVE;

    std::string text;
    for (const std::string &dir : doscalls::current_dir(drive)) {
        if (!text.empty()) text += '\\';
        text += dir;
    }
    if (text.size() + 1 > *pcbPathBuf) {
        *pcbPathBuf = static_cast<USHORT>(std::min<size_t>(text.size() + 1, 0xFFFF));
        return ERROR_BUFFER_OVERFLOW;
    }
    if (pszPathBuf == nullptr) return ERROR_INVALID_PARAMETER;
    std::memcpy(pszPathBuf, text.c_str(), text.size() + 1);
    return NO_ERROR;
}
