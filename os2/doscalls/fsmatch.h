// The wildcards of the find calls: "*" matches any run of characters, dots
// included; "?" exactly one character; a trailing ".*" also matches a name
// without a dot, so "*.*" matches every name. ASCII case is ignored.
// Layer-internal.
#pragma once

#include <string_view>
#include <vector>

namespace doscalls {

bool fs_match(std::string_view pattern, std::string_view name);
// The same where a "*" or "?" that `literal` marks (one flag a byte of the
// pattern) stands for itself.
bool fs_match(std::string_view pattern, const std::vector<bool> &literal, std::string_view name);

}  // namespace doscalls
