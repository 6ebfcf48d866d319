// The argument or environment vector that exec and posix_spawn take, over
// strings that outlive it.
#pragma once

#include <string>
#include <vector>

inline std::vector<char *> exec_args(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string &s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}
