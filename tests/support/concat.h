// Text joined from its parts in one buffer, without the temporaries of a
// chain of +.
#pragma once

#include <string>
#include <string_view>

template <typename... Parts> std::string concat(const Parts &...parts)
{
    std::string text;
    (text.append(std::string_view(parts)), ...);
    return text;
}
