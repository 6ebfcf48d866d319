// Wildcard matching for the find calls, and for the command processor's
// ERASE, where a quoted "*" or "?" is itself.

#include "fsmatch.h"

#include "names.h"

namespace doscalls {
namespace {

// Greedy with a return to the last star: linear for one star, and never
// worse than pattern length times name length. wild(p) says whether a "*"
// or "?" at p is a wildcard.
template <class Wild> bool match_stars(std::string_view pattern, std::string_view name, Wild wild)
{
    size_t p = 0, n = 0;
    size_t star = std::string_view::npos, resume = 0;
    auto is_star = [&](size_t at) { return at < pattern.size() && pattern[at] == '*' && wild(at); };
    while (n < name.size()) {
        if (is_star(p)) {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && ((pattern[p] == '?' && wild(p)) || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (is_star(p))
        ++p;
    return p == pattern.size();
}

// A trailing ".*" also matches a name without a dot.
template <class Wild> bool match(std::string_view pattern, std::string_view name, Wild wild)
{
    if (match_stars(pattern, name, wild)) return true;
    const size_t k = pattern.size();
    const bool trailingAny = k >= 2 && pattern[k - 2] == '.' && pattern[k - 1] == '*' && wild(k - 1);
    return trailingAny && name.find('.') == std::string_view::npos && match_stars(pattern.substr(0, k - 2), name, wild);
}

// "*" and a text without wildcards, the commonest pattern ("*.TXT"): the
// name's end, case-blind.
bool ends_with(std::string_view name, std::string_view end)
{
    return name.size() >= end.size() && same_name(name.substr(name.size() - end.size()), end);
}

} // namespace

FsPattern::FsPattern(std::string_view pattern)
    : pattern_(pattern),
      endOnly_(pattern.size() > 1 && pattern[0] == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos)
{
}

bool FsPattern::matches(std::string_view name) const
{
    if (endOnly_) return ends_with(name, pattern_.substr(1));
    return match(pattern_, name, [](size_t) { return true; });
}

bool fs_match(std::string_view pattern, std::string_view name) { return FsPattern(pattern).matches(name); }

bool fs_match(std::string_view pattern, const std::vector<bool> &literal, std::string_view name)
{
    return match(pattern, name, [&literal](size_t at) { return !literal[at]; });
}

} // namespace doscalls
