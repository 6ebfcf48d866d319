/*
 * Sorts an errno into one of four platform codes; an errno not listed, such as EACCES, comes out
 * as ERROR_ACCESS_DENIED.
 */
#include "host_errors.h"

#include <cerrno>

#include "doscalls.h"

namespace sesmgr {

USHORT from_errno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return ERROR_FILE_NOT_FOUND;
    case ENOEXEC:
    case ELIBBAD:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

} // namespace sesmgr
