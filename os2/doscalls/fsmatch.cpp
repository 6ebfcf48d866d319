// Wildcard matching for the find calls.

#include "fsmatch.h"

#include "names.h"

namespace doscalls {
namespace {

// Greedy with a return to the last star: linear for one star, and never
// worse than pattern length times name length.
bool match_stars(std::string_view pattern, std::string_view name)
{
    size_t p = 0, n = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// "*" and a text without wildcards, the commonest pattern ("*.TXT"): the
// name's end, case-blind.
bool ends_with(std::string_view name, std::string_view end)
{
    return name.size() >= end.size() && same_name(name.substr(name.size() - end.size()), end);
}

}  // namespace

bool fs_match(std::string_view pattern, std::string_view name)
{
    if (pattern.size() > 1 && pattern[0] == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos)
        return ends_with(name, pattern.substr(1));
    if (match_stars(pattern, name)) return true;
    const bool trailingAny = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
    return trailingAny && name.find('.') == std::string_view::npos &&
           match_stars(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace doscalls
