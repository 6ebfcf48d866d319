// How the terminal driver lays a text's bytes into cells, in a UTF-8
// locale and byte for byte: which bytes make one glyph, how many cells it
// takes, what shows as a stand-in, and where a text cut at a number of
// cells, or scrolled by one, begins.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "text_cells.h"

using namespace tty;

namespace {

// The widths come from the locale's tables, as in the program once the
// terminal has opened in a UTF-8 locale.
class TtyTextCells : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    static void TearDownTestSuite() { setlocale(LC_CTYPE, "C"); }
};

// Each glyph as its bytes, a stand-in as "?", a double-width glyph
// followed by "+", glyphs apart by "|".
std::string glyphs(const std::string &text, Encoding encoding)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const Glyph glyph = glyph_at(text, at, encoding);
        if (!out.empty()) out += "|";
        out += glyph.stand_in ? std::string(1, STAND_IN) : text.substr(glyph.begin, glyph.end - glyph.begin);
        if (glyph.cells == 2) out += "+";
        at = glyph.end;
    }
    return out;
}

const char *name_of(Encoding encoding) { return encoding == Encoding::Utf8 ? "UTF-8" : "bytes"; }

TEST_F(TtyTextCells, GlyphsAndCells)
{
    struct Case {
        const char *text;
        Encoding encoding;
        const char *glyphs;
        int cells;
    } cases[] = {
        {"a.txt", Encoding::Utf8, "a|.|t|x|t", 5},
        {"Größe", Encoding::Utf8, "G|r|ö|ß|e", 5},
        {"Größe", Encoding::Bytes, "G|r|?|?|?|?|e", 7},
        {"日本語.txt", Encoding::Utf8, "日+|本+|語+|.|t|x|t", 10},
        {"日本語.txt", Encoding::Bytes, "?|?|?|?|?|?|?|?|?|.|t|x|t", 13},
        // A combining mark shares its character's cell, also a wide one's.
        {"e\xcc\x81.txt", Encoding::Utf8, "e\xcc\x81|.|t|x|t", 5},
        {"\xe6\x97\xa5\xcc\x81x", Encoding::Utf8, "\xe6\x97\xa5\xcc\x81+|x", 3},
        {"e\xcc\x81", Encoding::Bytes, "e|?|?", 3},
        // A mark with nothing before it stands alone, on a blank.
        {"\xcc\x81x", Encoding::Utf8, "\xcc\x81|x", 2},
        {"\xff.txt", Encoding::Utf8, "?|.|t|x|t", 5},
        {"\xff.txt", Encoding::Bytes, "?|.|t|x|t", 5},
        {"a\x01z\x7f", Encoding::Utf8, "a|?|z|?", 4},
        {"a\x01z\x7f", Encoding::Bytes, "a|?|z|?", 4},
        // A control byte keeps no mark: the mark stands on its own.
        {"\x01\xcc\x81", Encoding::Utf8, "?|\xcc\x81", 2},
        // A C1 control is one character that cannot be shown.
        {"\xc2\x85z", Encoding::Utf8, "?|z", 2},
        // No characters: a character cut short, by the text's end or a byte
        // that does not continue it; overlong forms; a surrogate; past
        // Unicode's end.
        {"\xe6\x97", Encoding::Utf8, "?|?", 2},
        {"\xe6\x97z", Encoding::Utf8, "?|?|z", 3},
        {"\xc0\xaf", Encoding::Utf8, "?|?", 2},
        {"\xe0\x80\xaf", Encoding::Utf8, "?|?|?", 3},
        {"\xed\xa0\x80", Encoding::Utf8, "?|?|?", 3},
        {"\xf4\x90\x80\x80", Encoding::Utf8, "?|?|?|?", 4},
        {"\xf0\x9f\x98\x80", Encoding::Utf8, "\xf0\x9f\x98\x80+", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + name_of(c.encoding));
        EXPECT_EQ(glyphs(c.text, c.encoding), c.glyphs);
        EXPECT_EQ(cells_of(c.text, c.encoding), c.cells);
    }
}

// How many bytes of a text's start fit in a number of cells: a
// double-width character that would stick out stays out, a combining mark
// stays with its character.
TEST_F(TtyTextCells, BytesWithinCells)
{
    struct Case {
        const char *text;
        Encoding encoding;
        int cells;
        size_t bytes;
    } cases[] = {
        {"日本語", Encoding::Utf8, 0, 0},     {"日本語", Encoding::Utf8, 1, 0}, {"日本語", Encoding::Utf8, 2, 3},
        {"日本語", Encoding::Utf8, 3, 3},     {"日本語", Encoding::Utf8, 9, 9}, {"日本語", Encoding::Bytes, 4, 4},
        {"e\xcc\x81z", Encoding::Utf8, 1, 3}, {"Größe", Encoding::Utf8, 3, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + name_of(c.encoding) + " in " + std::to_string(c.cells));
        EXPECT_EQ(bytes_within(c.text, c.cells, c.encoding), c.bytes);
    }
}

// A line scrolled sideways by a number of cells: where its first whole
// glyph begins, and whether the scroll cut a double-width character, whose
// right half then takes the first cell.
TEST_F(TtyTextCells, StartAfterScrolledCells)
{
    struct Case {
        const char *text;
        Encoding encoding;
        int cells;
        CellStart start;
    } cases[] = {
        {"ab日本x", Encoding::Utf8, 0, {0, 0}}, {"ab日本x", Encoding::Utf8, 2, {2, 0}},
        {"ab日本x", Encoding::Utf8, 3, {5, 1}}, {"ab日本x", Encoding::Utf8, 4, {5, 0}},
        {"ab日本x", Encoding::Utf8, 5, {8, 1}}, {"ab日本x", Encoding::Utf8, 6, {8, 0}},
        {"ab日本x", Encoding::Utf8, 9, {9, 0}}, {"ab日本x", Encoding::Bytes, 3, {3, 0}},
        {"Größe", Encoding::Utf8, 3, {4, 0}},   {"e\xcc\x81z", Encoding::Utf8, 1, {3, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + name_of(c.encoding) + " from " + std::to_string(c.cells));
        const CellStart start = start_after_cells(c.text, c.cells, c.encoding);
        EXPECT_EQ(start.at, c.start.at);
        EXPECT_EQ(start.cut, c.start.cut);
    }
}

} // namespace
