// The list's lines, built and read back in one place. A hit line's path is
// everything after the size column and the blanks that pad it: paths may
// hold blanks, and a size of ten digits or more runs straight into the
// path, so the path is never taken as a word.

#include "listline.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "bounded.h"
#include "edition_traits.h"
#include "engine.h"
#include "state.h"

namespace {

constexpr size_t SIZE_COLUMN = 20;
constexpr size_t SIZE_DIGITS = 10;
// The found text's place and the bytes shown around it.
constexpr size_t CONTEXT_BEFORE = 30;
constexpr size_t CONTEXT = 60;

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

// Two digits of a number below 100 at out.
void two_digits(char *out, unsigned n)
{
    out[0] = static_cast<char>('0' + n / 10 % 10);
    out[1] = static_cast<char>('0' + n % 10);
}

} // namespace

bool is_found_text_line(const char *line) { return edition.found_text_lines && line[0] == FOUND_TEXT_ARROW[0]; }

bool showing_found_text() { return edition.found_text_lines && displayflag != 0; }

// Composed by hand: it is done for every file listed, where a format costs
// more than all the rest of the line.
char *getdt() { return getdt_of(sbuf); }

char *getdt_of(const FILEFINDBUF &entry)
{
    static char text[20] = "00/00/00  00:00:00 ";
    const FDATE &date = entry.fdateLastWrite;
    const FTIME &time = entry.ftimeLastWrite;
    two_digits(text, (date.year + 80u) % 100u);
    two_digits(text + 3, date.month);
    two_digits(text + 6, date.day);
    two_digits(text + 10, time.hours);
    two_digits(text + 13, time.minutes);
    two_digits(text + 16, time.twosecs * 2u);
    return text;
}

char *hitline(char *line, size_t size, const char *path) { return hitline_of(line, size, path, sbuf); }

char *hitline_of(char *line, size_t size, const char *path, const FILEFINDBUF &entry)
{
    textcpy(line, size, "");
    if constexpr (edition.hit_line_details) {
        // The date and time, a blank, the size left-aligned in ten columns
        // (or more digits), then the path.
        char digits[24];
        const auto end =
            std::to_chars(digits, digits + sizeof digits - 1, static_cast<unsigned long long>(entry.cbFile));
        std::fill(end.ptr, std::max(end.ptr, digits + SIZE_DIGITS), ' ');
        *std::max(end.ptr, digits + SIZE_DIGITS) = '\0';
        textcat(textcat(textcat(line, size, getdt_of(entry)), size, " "), size, digits);
    }
    return textcat(line, size, path);
}

char *hitpath(const char *line, char *out, size_t size)
{
    const char *p = line;
    if constexpr (edition.hit_line_details) {
        if (!shaped_like_hit_line(line)) return textcpy(out, size, "");
        p = line + SIZE_COLUMN;
        while (digit(*p))
            ++p;
        while (*p == ' ')
            ++p;
    }
    return textcpy(out, size, p);
}

// Positions past the bytes read show blanks.
char *foundline(char *line, const UCHAR *data, size_t n, size_t q)
{
    memset(line, ' ', CCHFOUNDLINE);
    line[CCHFOUNDLINE] = '\0';
    memcpy(line, FOUND_TEXT_ARROW, sizeof FOUND_TEXT_ARROW - 1);
    size_t from = q > CONTEXT_BEFORE ? q - CONTEXT_BEFORE : 0;
    for (size_t k = 0; k < CONTEXT && from + k < n; ++k)
        line[sizeof FOUND_TEXT_ARROW - 1 + k] = static_cast<char>(data[from + k]);
    return denull(line, CCHFOUNDLINE);
}
