// The wildcards of the find calls: "*" matches any run of characters, dots
// included; "?" exactly one character; a trailing ".*" also matches a name
// without a dot, so "*.*" matches every name. ASCII case is ignored.
// Layer-internal.
#pragma once

#include <string_view>
#include <vector>

namespace doscalls {

bool fs_match(std::string_view pattern, std::string_view name);

// One pattern matched against many names, as a listing does: what form it
// has is settled once. The pattern's text must outlive it.
class FsPattern {
public:
    explicit FsPattern(std::string_view pattern);
    bool matches(std::string_view name) const;

private:
    std::string_view pattern_;
    bool endOnly_; // "*" and a text without wildcards: the name's end decides
};
// The same where a "*" or "?" that `literal` marks (one flag a byte of the
// pattern) stands for itself.
bool fs_match(std::string_view pattern, const std::vector<bool> &literal, std::string_view name);

} // namespace doscalls
