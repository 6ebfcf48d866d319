/*
 * Turns the core's bytes into characters, characters into UTF-8, and UTF-8 from the bus back into
 * the core's bytes. Both readers walk their input with the same sequence check and differ in what
 * they do where it fails: characters_of takes the single byte as a Latin-1 character and goes on,
 * while bytes_of_utf8 gives up. So the first accepts any input and the second can fail.
 */
#include "text_codec.h"

namespace {

// The length of the well-formed UTF-8 sequence at `at` and its character;
// 0 where the bytes there are not one.
size_t utf8_sequence(std::string_view s, size_t at, char32_t &c)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char first = byte(at);
    size_t length = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, so two-byte sequences start at C2. least is the
    // smallest character that needs the length chosen here.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, least = 0x80, c = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, least = 0x800, c = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, least = 0x10000, c = first & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before a byte past the end is read.
    if (s.size() - at < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + k) & 0x3F);
    }
    // Overlong forms, surrogates and what lies beyond Unicode are no characters.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

void append_utf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::u32string characters_of(std::string_view bytes, std::vector<long> *starts)
{
    std::u32string out;
    out.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        char32_t c = static_cast<unsigned char>(bytes[at]);
        size_t used = c >= 0x80 ? utf8_sequence(bytes, at, c) : 1;
        if (used == 0) {
            // The failed check may have overwritten c, so the byte is read again: a lone E9
            // becomes U+00E9.
            c = static_cast<unsigned char>(bytes[at]);
            used = 1;
        }
        out += c;
        // The bytes 41 C3 A9 42 give the starts 0, 1 and 3.
        if (starts != nullptr) starts->push_back(static_cast<long>(at));
        at += used;
    }
    return out;
}

std::string utf8_of(std::u32string_view characters)
{
    std::string out;
    out.reserve(characters.size());
    for (char32_t c : characters)
        append_utf8(out, c);
    return out;
}

bool bytes_of_utf8(std::string_view utf8, std::string &bytes)
{
    bytes.clear();
    size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = static_cast<unsigned char>(utf8[at]);
        size_t used = c >= 0x80 ? utf8_sequence(utf8, at, c) : 1;
        if (used == 0) return false;
        // A NUL would end the core's text early.
        bytes += c == 0 ? '?' : c <= 0xFF ? static_cast<char>(c) : '?';
        at += used;
    }
    return true;
}
