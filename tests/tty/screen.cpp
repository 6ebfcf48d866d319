/*
 * Turns captured terminal text into a grid of cells and answers questions about it by row and
 * column. The constructor splits the capture into lines, and each line is decoded to code points
 * and laid out by character width. Lookups pass the wanted text through the same layout, so both
 * sides count columns alike, and results are encoded back to UTF-8. A position outside the grid
 * yields an empty text rather than an error.
 */
#include "screen.h"

#include <algorithm>
#include <cwchar>

#include <locale.h>

#include "concat.h"

namespace {

// The lead byte gives the length and the first bits, and each following byte adds six: E2 94 80
// becomes 2, then 0x94, then 0x2500. A sequence cut off by the end of the string keeps the bits
// read so far.
std::u32string decode(const std::string &utf8)
{
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string encode(const std::u32string &text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The cells a character takes, as tmux counts them: by the C library's
// widths in a UTF-8 locale, whatever the tests' own locale is.
int width_of(char32_t c)
{
    if (c < 0x80) return 1;
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    // uselocale changes the calling thread only, and the old locale goes back right after the
    // width is read.
    const locale_t before = uselocale(utf8 != nullptr ? utf8 : LC_GLOBAL_LOCALE);
    const int width = wcwidth(static_cast<wchar_t>(c));
    uselocale(before);
    return width;
}

std::string joined(const std::vector<std::u32string> &cells, size_t from, size_t to)
{
    std::u32string text;
    for (size_t k = from; k < to && k < cells.size(); ++k)
        text += cells[k];
    return encode(text);
}

} // namespace

Screen::Row Screen::cells(const std::string &utf8)
{
    Row row;
    for (char32_t c : decode(utf8)) {
        const int width = width_of(c);
        // A mark of width 0 joins the cell before it; at the start of a row there is none, so it
        // gets its own.
        if (width == 0 && !row.empty()) {
            row.back() += c;
            continue;
        }
        row.push_back(std::u32string(1, c));
        // The empty second cell keeps later columns right: a wide character at column 3 puts the
        // next one at 5.
        if (width == 2) row.emplace_back();
    }
    return row;
}

size_t Screen::cells_of(const std::string &text) { return cells(text).size(); }

Screen::Screen(const std::string &capture)
{
    size_t start = 0;
    // A final newline adds no row, but an empty line between others does: "a\n\nb\n" gives three
    // rows.
    while (start < capture.size()) {
        size_t end = capture.find('\n', start);
        if (end == std::string::npos) end = capture.size();
        rows_.push_back(cells(capture.substr(start, end - start)));
        start = end + 1;
    }
}

std::string Screen::text_at(Cell at, size_t length) const
{
    if (at.row < 0 || at.row >= rows() || at.column < 0) return "";
    const Row &line = rows_[static_cast<size_t>(at.row)];
    const auto column = static_cast<size_t>(at.column);
    if (column >= line.size()) return "";
    return joined(line, column, column + length);
}

// The length is counted in cells, not bytes, so a text of wide or accented characters compares
// over its full width.
bool Screen::shows_at(Cell at, const std::string &text) const { return text_at(at, cells_of(text)) == text; }

std::optional<Cell> Screen::find(const std::string &text) const
{
    const Row wanted = cells(text);
    for (int r = 0; r < rows(); ++r) {
        const Row &line = rows_[static_cast<size_t>(r)];
        // Adding on the left avoids an unsigned subtraction that would wrap when the text is
        // longer than the row. Whole cells are compared, so a letter with a combining mark does
        // not match the bare letter.
        for (size_t column = 0; column + wanted.size() <= line.size(); ++column)
            if (std::equal(wanted.begin(), wanted.end(), line.begin() + static_cast<std::ptrdiff_t>(column)))
                return Cell{r, static_cast<int>(column)};
    }
    return std::nullopt;
}

std::string Screen::row(int index) const
{
    if (index < 0 || index >= rows()) return "";
    // A copy, since the trimming must leave the stored row as it is.
    Row line = rows_[static_cast<size_t>(index)];
    while (!line.empty() && line.back() == U" ")
        line.pop_back();
    return joined(line, 0, line.size());
}

std::vector<int> Screen::rows_in_use() const
{
    std::vector<int> used;
    for (int r = 0; r < rows(); ++r)
        if (!row(r).empty()) used.push_back(r);
    return used;
}

std::string Screen::dump() const
{
    std::string out = "screen:\n";
    for (int r = 0; r < rows(); ++r)
        out += concat(r < 10 ? " " : "", std::to_string(r), "|", row(r), "\n");
    return out;
}

int Screen::indent(int index) const
{
    if (index < 0 || index >= rows()) return 0;
    const Row &line = rows_[static_cast<size_t>(index)];
    for (size_t at = 0; at < line.size(); ++at)
        if (line[at] != U" ") return static_cast<int>(at);
    // A blank row gives 0, the same as a row that starts at the left edge.
    return 0;
}
