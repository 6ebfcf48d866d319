// A window's text as characters, for the Text interfaces: offsets from the
// bus count characters, the core's count bytes.
#pragma once

#include <string>
#include <vector>

#include "node.h"

struct ShownText {
    std::u32string characters;
    // Where each character begins in the core's bytes, and the end.
    std::vector<long> byte_at;
    LONG length() const { return static_cast<LONG>(characters.size()); }
    // An offset from the bus, kept inside the text; -1 stands for its end.
    LONG clamp(LONG offset) const { return offset < 0 || offset > length() ? length() : offset; }
    std::string utf8(LONG start, LONG end) const;
    // The character a byte of the core's lies in.
    LONG character_at_byte(LONG byte) const;
};

ShownText shown_text(HWND hwnd);
