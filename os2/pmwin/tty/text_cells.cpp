#include "text_cells.h"

#include <cwchar>

namespace tty {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The cells a character takes as the locale's tables give them: -1 for
// one that cannot be shown, 0 for a mark that combines with the one before.
int width_of(char32_t c) { return wcwidth(static_cast<wchar_t>(c)); }

Glyph byte_glyph(std::string_view text, size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    return Glyph{at, at + 1, 1, byte < 0x20 || byte >= 0x7F};
}

} // namespace

size_t sequence_length(unsigned char first)
{
    if (continuation(first)) return 0;
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 1;
}

Decoded decode_utf8(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return Decoded{lead, 1};
    const size_t length = sequence_length(lead);
    if (length < 2 || text.size() - at < length) return Decoded{};
    // The lead byte's bits, then six from each byte that follows.
    constexpr char32_t LEAD_BITS[] = {0, 0, 0x1F, 0x0F, 0x07};
    constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t c = lead & LEAD_BITS[length];
    const char32_t least = LEAST[length];
    for (size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!continuation(byte)) return Decoded{};
        c = (c << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode's end are no
    // characters.
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return Decoded{};
    return Decoded{c, length};
}

Glyph glyph_at(std::string_view text, size_t at, Encoding encoding)
{
    if (encoding == Encoding::Bytes) return byte_glyph(text, at);
    // ASCII, which most texts are made of, needs no tables: a mark that
    // combines with it begins with a byte beyond ASCII.
    const bool ascii_follows = at + 1 == text.size() || static_cast<unsigned char>(text[at + 1]) < 0x80;
    if (static_cast<unsigned char>(text[at]) < 0x80 && ascii_follows) return byte_glyph(text, at);
    const Decoded first = decode_utf8(text, at);
    if (first.length == 0) return Glyph{at, at + 1, 1, true};
    const int width = first.c < 0x20 || first.c == 0x7F ? -1 : width_of(first.c);
    if (width < 0) return Glyph{at, at + first.length, 1, true};
    // A mark with nothing before it to combine with stands on a blank.
    Glyph glyph{at, at + first.length, width == 0 ? 1 : width, false};
    while (glyph.end < text.size()) {
        const Decoded next = decode_utf8(text, glyph.end);
        if (next.length == 0 || next.c < 0x20 || width_of(next.c) != 0) break;
        glyph.end += next.length;
    }
    return glyph;
}

int cells_of(std::string_view text, Encoding encoding)
{
    if (encoding == Encoding::Bytes) return static_cast<int>(text.size());
    int cells = 0;
    for (size_t at = 0; at < text.size();) {
        const Glyph glyph = glyph_at(text, at, encoding);
        cells += glyph.cells;
        at = glyph.end;
    }
    return cells;
}

size_t bytes_within(std::string_view text, int cells, Encoding encoding)
{
    int used = 0;
    size_t at = 0;
    while (at < text.size()) {
        const Glyph glyph = glyph_at(text, at, encoding);
        if (used + glyph.cells > cells) break;
        used += glyph.cells;
        at = glyph.end;
    }
    return at;
}

CellStart start_after_cells(std::string_view text, int cells, Encoding encoding)
{
    int passed = 0;
    size_t at = 0;
    while (at < text.size() && passed < cells) {
        const Glyph glyph = glyph_at(text, at, encoding);
        passed += glyph.cells;
        at = glyph.end;
    }
    return CellStart{at, passed > cells ? passed - cells : 0};
}

} // namespace tty
