// The path of a hit line: everything after the size column and the blanks
// that pad it. Paths may hold blanks, and a size of ten digits or more runs
// straight into the path, so the path is never taken as a word.

#include <cstring>

#include "bounded.h"
#include "engine.h"

namespace {

constexpr size_t SIZE_COLUMN = 20;

bool digit(char c) { return c >= '0' && c <= '9'; }

// "YY/MM/DD  HH:MM:SS  " and at least one digit of the size.
bool shaped_like_hit_line(const char *line)
{
    static const char shape[] = "99/99/99  99:99:99  9";
    for (size_t k = 0; k < sizeof shape - 1; ++k) {
        if (line[k] == '\0') return false;
        if (shape[k] == '9' ? !digit(line[k]) : line[k] != shape[k]) return false;
    }
    return true;
}

} // namespace

char *hitpath(const char *line, char *out, size_t size)
{
    if (!shaped_like_hit_line(line)) return textcpy(out, size, "");
    const char *p = line + SIZE_COLUMN;
    while (digit(*p))
        ++p;
    while (*p == ' ')
        ++p;
    return textcpy(out, size, p);
}
