// Words of a list line.

#include "engine.h"

char *word(const char *src, char *out, SHORT n)
{
    // The copy runs left to right and a word never starts before the place
    // it is copied to, so out may be src.
    SHORT number = 0;
    const char *p = src;
    while (*p) {
        while (*p == ' ')
            ++p;
        if (*p == '\0') break;
        if (++number == n) {
            char *o = out;
            while (*p && *p != ' ')
                *o++ = *p++;
            *o = '\0';
            return out;
        }
        while (*p && *p != ' ')
            ++p;
    }
    out[0] = '\0';
    return out;
}
