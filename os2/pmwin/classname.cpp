// Class names as WinQueryClassName reports them.
#include <algorithm>
#include <cstring>

#include "classes.h"

std::string class_name_text(PCSZ name)
{
    // A built-in class is "#" and its number.
    auto value = reinterpret_cast<uintptr_t>(name);
    if (value >> 16 == 0xFFFF) return std::string("#").append(std::to_string(value & 0xFFFF));
    return name;
}

SHORT WinQueryClassName(HWND hwnd, SHORT cchMax, PCH pch)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || pch == nullptr || cchMax <= 0) return 0;
    size_t count = std::min<size_t>(window->class_name.size(), cchMax - 1);
    memcpy(pch, window->class_name.data(), count);
    pch[count] = '\0';
    return static_cast<SHORT>(count);
}
