// Names as the platform's file systems compared them: ASCII letters without
// regard to case, every other byte as it is. Host names may hold bytes that
// a drive path or a one-line list cannot carry; those are shown in a
// stand-in. Layer-internal.
#pragma once

#include <string>
#include <string_view>

#include "os2def.h"

namespace doscalls {

// What the layer shows for a control byte, or a backslash, inside a name.
constexpr char STAND_IN = '?';

char fold(char c);
bool same_name(std::string_view a, std::string_view b);
// The order of the find calls: case ignored, ties by bytes.
bool name_before(std::string_view a, std::string_view b);

// True when a name holds no control byte and no backslash, so that it is
// shown, and can be written in a drive path, as it is.
bool plain_name(std::string_view name);
// The name as the layer reports it: every control byte and backslash
// replaced by the stand-in.
std::string shown_name(std::string_view name);
// shown_name(name) == shown, without making the shown name.
bool shows_as(std::string_view name, std::string_view shown);

// The name on disk that `name` stands for in the directory open at `dirfd`:
// the one entry that is `name` exactly or shows as it, else the first
// case-blind match in name order. ERROR_FILE_NOT_FOUND when nothing matches,
// ERROR_INVALID_NAME when two entries answer alike and one of them shows
// with a stand-in (nothing may act on the other file), ERROR_ACCESS_DENIED
// when the directory cannot be searched.
USHORT find_name(int dirfd, std::string_view name, std::string &onDisk);

} // namespace doscalls
