/*
 * Builds a file URI byte by byte, copying what kept_as_is accepts and writing other bytes as a
 * percent sign and two hex digits.
 */
#include "file_uri.h"

namespace {

bool kept_as_is(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

} // namespace

std::string file_uri(std::string_view hostPath)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (char ch : hostPath) {
        auto c = static_cast<unsigned char>(ch);
        if (kept_as_is(c)) {
            uri += ch;
        } else {
            // 0xC3 becomes %C3: the high half 12 gives C, the low half 3.
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xF];
        }
    }
    return uri;
}
