// How a text's bytes take the terminal's cells. The program's texts are
// bytes; in a UTF-8 locale a valid character takes a cell, or two for a
// double-width one, and the marks that combine with it share its cell.
// Elsewhere every byte takes a cell of its own. What the terminal cannot
// show (a control byte, a byte that is no UTF-8, a character without a
// width) takes one cell and shows as a stand-in.
#pragma once

#include <cstddef>
#include <string_view>

namespace tty {

enum class Encoding { Bytes, Utf8 };

constexpr char STAND_IN = '?';

// A piece of a text that is drawn as one: a character with the marks that
// combine with it, or one stand-in.
struct Glyph {
    size_t begin = 0, end = 0; // its bytes
    int cells = 1;             // 1, or 2 for a double-width character
    bool stand_in = false;     // shown as STAND_IN
};

// The glyph that begins at a byte below text.size(). A character of
// several bytes that the text ends before is no character: its bytes are
// stand-ins, each its own glyph.
Glyph glyph_at(std::string_view text, size_t at, Encoding encoding);

// The cells a text takes.
int cells_of(std::string_view text, Encoding encoding);

// How many bytes of a text's start fit in so many cells, whole glyphs only.
size_t bytes_within(std::string_view text, int cells, Encoding encoding);

// A text shown from a number of cells on, as the list scrolls it sideways:
// the byte its first whole glyph begins at, and the cells before it that
// show the right half of a double-width character the scroll cut (0 or 1).
struct CellStart {
    size_t at;
    int cut;
};
CellStart start_after_cells(std::string_view text, int cells, Encoding encoding);

// How many bytes a UTF-8 sequence that begins with a byte takes: 0 for a
// byte that only continues one, 1 for ASCII and for a byte that begins none.
size_t sequence_length(unsigned char first);

// The character a valid UTF-8 sequence at a byte stands for, and its
// length in bytes; length 0 where the bytes there are no character.
struct Decoded {
    char32_t c = 0;
    size_t length = 0;
};
Decoded decode_utf8(std::string_view text, size_t at);

} // namespace tty
