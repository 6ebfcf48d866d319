// The file that a drop names: the sender gives this process a segment that
// holds 8 bytes, then the file's drive path ending in a NUL, in 240 bytes.
#pragma once

#include <string>

#include "os2def.h"

constexpr ULONG DROP_SEGMENT_SIZE = 240;
constexpr ULONG DROP_PATH_OFFSET = 8;

// Reads the drive path from the segment at farptr (the receiver's selector
// in the high 16 bits), frees that selector and gives the path's host path;
// false when the segment is not this process's, is shorter than a drop's
// or names no host path.
bool take_dropped_file(ULONG farptr, std::string &hostPath);
