// The current drive: DosQCurDisk and DosSelectDisk.

#include "doscalls.h"
#include "drives.h"

// Reports and switches the current drive kept in the drive table; null outputs are skipped.
USHORT DosQCurDisk(PUSHORT pusDisk, PULONG pulLogicalDrives)
{
    if (pusDisk != nullptr) *pusDisk = doscalls::current_drive();
    if (pulLogicalDrives != nullptr) *pulLogicalDrives = doscalls::existing_drives();
    return NO_ERROR;
}

USHORT DosSelectDisk(USHORT usDriveNumber)
{
    // Must come first: select_drive indexes the table unchecked, so 0 or 27 stops here.
    if (!doscalls::drive_exists(usDriveNumber)) return ERROR_INVALID_DRIVE;
    return doscalls::select_drive(usDriveNumber) ? NO_ERROR : ERROR_INVALID_DRIVE;
}
