/*
 * Converts between the core's byte offsets and the bus's character offsets, using the table of
 * character starts that shown_text fills. A missing window gives an empty text.
 */
#include "shown_text.h"

#include <algorithm>

#include "text_codec.h"
#include "window.h"

std::string ShownText::utf8(LONG start, LONG end) const
{
    start = clamp(start), end = clamp(end);
    if (end < start) return "";
    return utf8_of(
        std::u32string_view(characters).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

LONG ShownText::character_at_byte(LONG byte) const
{
    // With starts 0, 1, 3 and end 4, byte 2 finds the entry 3 at index 2 and gives character 1.
    auto it = std::upper_bound(byte_at.begin(), byte_at.end(), byte);
    return std::max<LONG>(0, static_cast<LONG>(it - byte_at.begin()) - 1);
}

ShownText shown_text(HWND hwnd)
{
    ShownText out;
    const Window *window = find_window(hwnd);
    if (window == nullptr) return out;
    out.characters = characters_of(window->text, &out.byte_at);
    out.byte_at.push_back(static_cast<LONG>(window->text.size()));
    return out;
}
