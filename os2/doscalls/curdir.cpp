// Current directories: DosChDir and DosQCurDir.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "dirfd.h"
#include "doscalls.h"
#include "names.h"
#include "pseudofs.h"
#include "resolve.h"

namespace {

// A directory one cannot list, or not pass through, cannot be entered; nor
// can one of the kernel's pseudo file systems.
USHORT check_enterable(int at)
{
    // The working directory was entered already.
    if (at == AT_FDCWD) return NO_ERROR;
    if (doscalls::on_pseudo_fs(at)) return ERROR_ACCESS_DENIED;
    return faccessat(at, ".", R_OK | X_OK, AT_EACCESS) == 0 ? NO_ERROR : doscalls::dir_error(errno);
}

// Every path the program builds in a directory (the directory, a backslash
// and a name) must fit the program's path buffers, so no path is ever cut.
bool fits(const doscalls::Place &place) { return doscalls::drive_text(place).size() + 1 + CCHMAXPATHCOMP < CCHMAXPATH; }

} // namespace

namespace {

USHORT change_dir(PCSZ pszDirPath)
{
    const doscalls::DrivePath path = doscalls::parse_drive_path(pszDirPath);
    doscalls::Place place;
    // The walk enters the very directory its search handed out.
    doscalls::UniqueFd at;
    if (USHORT rc = doscalls::resolve_dir(path, path.parts.size(), place, doscalls::Lookup::Walk, &at); rc != NO_ERROR)
        return rc;
    if (!at) return doscalls::dir_error(errno);
    if (!fits(place)) return ERROR_FILENAME_EXCED_RANGE;
    if (USHORT rc = check_enterable(at.get()); rc != NO_ERROR) return rc;
    return doscalls::set_current_dir(place.drive, std::move(place.dirs), at.get()) ? NO_ERROR : ERROR_ACCESS_DENIED;
}

} // namespace

USHORT DosChDir(PCSZ pszDirPath, ULONG)
{
    if (pszDirPath == nullptr || *pszDirPath == '\0') return ERROR_PATH_NOT_FOUND;
    try {
        return change_dir(pszDirPath);
    } catch (const std::bad_alloc &) {
        // The current directory stays as it was: it changes last.
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

USHORT DosQCurDir(USHORT usDriveNumber, PBYTE pszPathBuf, PUSHORT pcbPathBuf)
{
    if (pcbPathBuf == nullptr) return ERROR_INVALID_PARAMETER;
    const USHORT drive = usDriveNumber == 0 ? doscalls::current_drive() : usDriveNumber;
    if (!doscalls::drive_exists(drive)) return ERROR_INVALID_DRIVE;

    const std::string &text = doscalls::current_dir_text(drive);
    if (text.size() + 1 > *pcbPathBuf) {
        *pcbPathBuf = static_cast<USHORT>(std::min<size_t>(text.size() + 1, 0xFFFF));
        return ERROR_BUFFER_OVERFLOW;
    }
    if (pszPathBuf == nullptr) return ERROR_INVALID_PARAMETER;
    std::memcpy(pszPathBuf, text.c_str(), text.size() + 1);
    return NO_ERROR;
}
