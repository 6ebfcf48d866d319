// Names as the platform's file systems compared them: ASCII letters without
// regard to case, every other byte as it is. Layer-internal.
#pragma once

#include <string>
#include <string_view>

#include "os2def.h"

namespace doscalls {

char fold(char c);
bool same_name(std::string_view a, std::string_view b);
// The order of the find calls: case ignored, ties by bytes.
bool name_before(std::string_view a, std::string_view b);

// The name on disk that `name` stands for in a host directory: the exact
// name when it is there, else the first case-blind match in name order.
// ERROR_FILE_NOT_FOUND when nothing matches, ERROR_ACCESS_DENIED when the
// directory cannot be searched, ERROR_PATH_NOT_FOUND when it is none.
USHORT find_name(const std::string &hostDir, std::string_view name, std::string &onDisk);

}  // namespace doscalls
