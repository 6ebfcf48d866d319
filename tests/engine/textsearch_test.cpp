// BMinit and BMsearch over files of a small drive, the found-text lines
// going to a real list box.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine.h"
#include "fixture.h"
#include "ids.h"
#include "state.h"

namespace {

constexpr size_t BLOCK = 31744;

class TextSearch : public testing::Test {
protected:
    void SetUp() override
    {
        map_drives("C=" + tree.root(), tree.root());
        caseflag = 0;
        displayflag = 0;
    }
    void TearDown() override
    {
        caseflag = 1;
        displayflag = 0;
    }

    SHORT search(const std::string &contents, const char *text)
    {
        tree.file("f.bin", contents);
        return scan(text);
    }

    SHORT scan(const char *text)
    {
        UCHAR table[256];
        BMinit(text, table);
        return BMsearch("C:\\f.bin", text, table, window.hwnd(), IDD_LIST);
    }

    TempTree tree;
    SearchWindow window;
};

TEST(BMinit, MarksTheTextsBytesWithOne)
{
    UCHAR table[256];
    BMinit("HELLO", table);
    for (int c = 0; c < 256; ++c) {
        bool in_text = c == 'H' || c == 'E' || c == 'L' || c == 'O';
        EXPECT_EQ(table[c], in_text ? 1 : 5) << c;
    }
}

struct FoundCase {
    std::string contents;
    const char *text;
    USHORT ignore_case;
    SHORT result; // with found text off
};

void PrintTo(const FoundCase &c, std::ostream *os) { *os << c.text << " in " << c.contents.size() << " bytes"; }

class FoundTest : public TextSearch, public testing::WithParamInterface<FoundCase> {};

TEST_P(FoundTest, TellsWhetherAndWhere)
{
    const FoundCase &c = GetParam();
    caseflag = c.ignore_case;
    EXPECT_EQ(search(c.contents, c.text), c.result);
    EXPECT_TRUE(window.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Contents, FoundTest,
                         testing::Values(FoundCase{"XBABA", "ABA", 0, 1}, FoundCase{"say hello", "HELLO", 1, 1},
                                         FoundCase{"say Hello", "HELLO", 1, 1}, FoundCase{"say hello", "HELLO", 0, 0},
                                         FoundCase{"say HELLO", "HELLO", 0, 1}, FoundCase{"", "HELLO", 1, 0},
                                         FoundCase{"HEL", "HELLO", 1, 0},
                                         // Bytes beyond ASCII are compared exactly in both modes.
                                         FoundCase{"caf\xE9", "CAF\xC9", 1, 0}, FoundCase{"caf\xE9", "CAF\xE9", 1, 1},
                                         FoundCase{"\xFF\x80\xFF", "\xFF\x80\xFF", 0, 1},
                                         // The block that holds the first occurrence.
                                         FoundCase{std::string(BLOCK, 'x') + "HELLO", "HELLO", 0, 2},
                                         // An occurrence across the boundary of two blocks.
                                         FoundCase{std::string(BLOCK - 2, 'x') + "HELLO", "HELLO", 0, 2},
                                         FoundCase{std::string(BLOCK - 4, 'x') + "HELLO" + std::string(BLOCK, 'y') +
                                                       "HELLO",
                                                   "HELLO", 0, 2}));

TEST_F(TextSearch, CannotOpenGivesMinusOne)
{
    UCHAR table[256];
    BMinit("X", table);
    EXPECT_EQ(BMsearch("C:\\missing.txt", "X", table, window.hwnd(), IDD_LIST), -1);
}

// The shift after a partial match must never pass over an occurrence:
// every text over a small alphabet is checked against a plain search.
TEST_F(TextSearch, FindsEveryOccurrenceAPlainSearchFinds)
{
    const std::string alphabet = "ABX";
    std::vector<std::string> texts;
    for (char a : alphabet)
        for (char b : alphabet) {
            texts.push_back(std::string{a, b});
            for (char c : alphabet)
                texts.push_back(std::string{a, b, c});
        }
    for (int length = 0; length <= 6; ++length) {
        int combinations = 1;
        for (int k = 0; k < length; ++k)
            combinations *= 3;
        for (int n = 0; n < combinations; ++n) {
            std::string contents;
            for (int k = 0, v = n; k < length; ++k, v /= 3)
                contents += alphabet[v % 3];
            tree.file("f.bin", contents);
            for (const std::string &text : texts) {
                SHORT expected = contents.find(text) != std::string::npos ? 1 : 0;
                ASSERT_EQ(scan(text.c_str()), expected) << text << " in " << contents;
            }
        }
    }
}

struct LinesCase {
    std::string contents;
    const char *text;
    SHORT result;
    std::vector<std::string> lines;
};

std::string found_line(const std::string &context)
{
    std::string line = "-------> " + context;
    line.resize(80, ' ');
    return line;
}

void PrintTo(const LinesCase &c, std::ostream *os) { *os << c.text << " in " << c.contents.size() << " bytes"; }

class FoundLinesTest : public TextSearch, public testing::WithParamInterface<LinesCase> {};

TEST_P(FoundLinesTest, ShowsEachOccurrenceInItsContext)
{
    const LinesCase &c = GetParam();
    displayflag = 1;
    EXPECT_EQ(search(c.contents, c.text), c.result);
    EXPECT_EQ(window.lines(), c.lines);
}

const std::string digits = "0123456789012345678901234567890123456789012345678901234567890123456789";

INSTANTIATE_TEST_SUITE_P(
    Contexts, FoundLinesTest,
    testing::Values(
        // Near the start of the block the context begins at its first byte,
        // so the occurrence at byte 10 stands at column 19.
        LinesCase{"0123456789HELLO" + std::string(100, 'z'),
                  "HELLO",
                  2,
                  {found_line("0123456789HELLO" + std::string(45, 'z'))}},
        // Elsewhere it begins 30 bytes before the occurrence.
        LinesCase{
            digits + "HELLO" + digits, "HELLO", 2, {found_line(digits.substr(40) + "HELLO" + digits.substr(0, 25))}},
        // Past the bytes read there are blanks.
        LinesCase{std::string(40, 'a') + "HELLO", "HELLO", 2, {found_line(std::string(30, 'a') + "HELLO")}},
        // Line feeds and NULs show as blanks; carriage returns stay.
        LinesCase{std::string("a\nb\0c\rHELLO", 11), "HELLO", 2, {found_line("a b c\rHELLO")}},
        LinesCase{"HELLO HELLO HELLO",
                  "HELLO",
                  2,
                  {found_line("HELLO HELLO HELLO"), found_line("HELLO HELLO HELLO"), found_line("HELLO HELLO HELLO")}},
        // After an occurrence the window moves by the byte before it, which
        // can pass over an occurrence that overlaps the one found.
        LinesCase{"XABABA", "ABA", 2, {found_line("XABABA")}},
        LinesCase{"ABABA", "ABA", 2, {found_line("ABABA"), found_line("ABABA")}},
        LinesCase{"nothing here", "HELLO", 0, {}},
        // One more than the blocks read. The bytes kept from the block before
        // count as held, so they show in the context.
        LinesCase{std::string(BLOCK, 'x') + "HELLO", "HELLO", 3, {found_line("xxxxHELLO")}}));

} // namespace
