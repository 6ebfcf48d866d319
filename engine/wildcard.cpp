// Name patterns that the file system's wildcards cannot express, such as
// '*A.TXT' or 'X.*Y', are matched here, piece by piece.

#include <cstring>

#include "engine.h"

namespace {

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// First occurrence of piece[0, len) in text, letters compared without case.
const char *find_piece(const char *text, const char *piece, size_t len)
{
    for (; *text; ++text) {
        size_t k = 0;
        while (k < len && text[k] && fold(text[k]) == fold(piece[k]))
            ++k;
        if (k == len) return text;
    }
    return nullptr;
}

} // namespace

USHORT cwild(const char *pat)
{
    const char *first_star = strchr(pat, '*');
    const char *first_dot = strchr(pat, '.');
    if (first_star == nullptr || first_dot == nullptr) return 0;
    const long s = first_star - pat;
    const long d = first_dot - pat;
    const long t = strrchr(pat, '*') - pat;
    const long len = static_cast<long>(strlen(pat));
    if (d - s >= 2) return 1;
    if (t == d + 1 && t < len - 1) return 1;
    return 0;
}

USHORT pmatch(const char *pat, const char *name)
{
    const size_t plen = strlen(pat);
    const size_t nlen = strlen(name);
    if (plen == 0 || nlen == 0) return plen == nlen ? 1 : 0;
    if (pat[0] != '*' && fold(pat[0]) != fold(name[0])) return 0;
    if (pat[plen - 1] != '*' && fold(pat[plen - 1]) != fold(name[nlen - 1])) return 0;

    // Each piece is sought from where the previous one began, so pieces may
    // overlap: 'AB*AB.C' matches 'AB.C'.
    const char *rest = name;
    for (const char *p = pat; *p;) {
        if (*p == '*') {
            ++p;
            continue;
        }
        size_t len = strcspn(p, "*");
        rest = find_piece(rest, p, len);
        if (rest == nullptr) return 0;
        p += len;
    }
    return 1;
}
