// pmpeer's receiving end of a file drop: the segment that a posted
// WM_USER+1 names in mp1.
#pragma once

#include "os2def.h"

// Prints the segment's first 8 bytes in hex and the path from offset 8 to
// its NUL (control bytes as \xNN, all others as they are), freeing the
// selector first; or a line that the segment cannot be reached.
void print_drop(ULONG farptr);
