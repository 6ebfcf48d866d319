// BMinit and BMsearch over files of a small drive, the found-text lines
// going to a real list box.

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine.h"
#include "engine_fixture.h"
#include "ids.h"
#include "state.h"

namespace {

constexpr size_t BLOCK = 31744;

class TextSearch : public testing::Test {
protected:
    void SetUp() override
    {
        map_drives("C=" + tree.root(), tree.root());
        reset_state();
        caseflag = 0;
    }
    void TearDown() override { reset_state(); }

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

// The same answers from the form with no list, which editions without
// found-text lines call.
TEST_P(FoundTest, TellsWhetherAndWhere)
{
    const FoundCase &c = GetParam();
    caseflag = c.ignore_case;
    EXPECT_EQ(search(c.contents, c.text), c.result);
    EXPECT_TRUE(window.lines().empty());
    UCHAR table[256];
    BMinit(c.text, table);
    EXPECT_EQ(BMsearch("C:\\f.bin", c.text, table), c.result);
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
    EXPECT_EQ(BMsearch("C:\\missing.txt", "X", table), -1);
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
        // Past the bytes read there are blanks: at the file's end, and at a
        // block's end though the file goes on.
        LinesCase{std::string(40, 'a') + "HELLO", "HELLO", 2, {found_line(std::string(30, 'a') + "HELLO")}},
        LinesCase{std::string(BLOCK - 10, 'x') + "HELLOxxxxx" + std::string(100, 'y'),
                  "HELLO",
                  3,
                  {found_line(std::string(30, 'x') + "HELLOxxxxx")}},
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

// Pieces of a file at their offsets, the rest zeros: written sparse, the
// zeros are holes; written dense, they are read.
struct Piece {
    off_t at;
    std::string bytes;
};

bool write_file(const std::string &path, const std::vector<Piece> &pieces, off_t size, bool dense)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    if (dense) {
        std::string zeros(static_cast<size_t>(size), '\0');
        ok = pwrite(fd, zeros.data(), zeros.size(), 0) == static_cast<ssize_t>(zeros.size());
    }
    for (const Piece &piece : pieces)
        ok = ok &&
             pwrite(fd, piece.bytes.data(), piece.bytes.size(), piece.at) == static_cast<ssize_t>(piece.bytes.size());
    ok = ok && ftruncate(fd, size) == 0;
    close(fd);
    return ok;
}

// Whether [from, to) of a file is one hole, as the file system tells.
bool is_hole(const std::string &path, off_t from, off_t to)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const off_t data = lseek(fd, from, SEEK_DATA);
    const bool hole = data >= to || (data < 0 && errno == ENXIO);
    close(fd);
    return hole;
}

// Four blocks are 31 pages of 4 KiB, so holes can begin and end there.
constexpr off_t FOUR = 4 * static_cast<off_t>(BLOCK);

struct HoleCase {
    const char *name;
    std::vector<Piece> pieces;
    off_t size;
    off_t hole_from, hole_to; // a hole the case relies on
    SHORT first;              // found text off: the block of the first occurrence
    SHORT blocks;             // found text on: the result
    std::vector<std::string> lines;
};

void PrintTo(const HoleCase &c, std::ostream *os) { *os << c.name; }

class Holes : public TextSearch, public testing::WithParamInterface<HoleCase> {};

// Holes that are passed over give what reading their zeros gives: the same
// results, the same found-text lines, and no occurrence across a hole.
TEST_P(Holes, AreSearchedAsTheirZerosWouldBe)
{
    const HoleCase &c = GetParam();
    for (bool dense : {false, true}) {
        SCOPED_TRACE(dense ? "dense" : "sparse");
        ASSERT_TRUE(write_file(tree.host("f.bin"), c.pieces, c.size, dense));
        if (!dense && !is_hole(tree.host("f.bin"), c.hole_from, c.hole_to))
            GTEST_SKIP() << "the file system keeps no hole there";
        displayflag = 0;
        EXPECT_EQ(scan("NEEDLE"), c.first);
        EXPECT_TRUE(window.lines().empty());
        displayflag = 1;
        EXPECT_EQ(scan("NEEDLE"), c.blocks);
        EXPECT_EQ(window.lines(), c.lines);
        WinSendDlgItemMsg(window.hwnd(), IDD_LIST, LM_DELETEALL, MPVOID(), MPVOID());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sparse, Holes,
    testing::Values(
        // The bytes kept from before a hole are not joined to those after it.
        HoleCase{
            "NoOccurrenceAcrossAHole", {{FOUR - 4, "NEED"}, {2 * FOUR, "LE"}}, 2 * FOUR + 2, FOUR, 2 * FOUR, 0, 0, {}},
        // Eight blocks of hole, then the text at the ninth block's start:
        // before it the last zeros of the hole, as blanks.
        HoleCase{"TextRightAfterAHole",
                 {{0, "head"}, {2 * FOUR, "NEEDLE tail"}},
                 2 * FOUR + 11,
                 FOUR,
                 2 * FOUR,
                 9,
                 10,
                 {found_line("     NEEDLE tail")}},
        HoleCase{"TextBeforeAHole",
                 {{FOUR - 10, "xxNEEDLEyy"}},
                 3 * FOUR,
                 FOUR,
                 3 * FOUR,
                 4,
                 14,
                 {found_line(std::string(28, ' ') + "xxNEEDLEyy")}},
        HoleCase{"TextAfterAHoleThatEndsInsideABlock",
                 {{0, "head"}, {FOUR + 4096 + 100, "NEEDLE"}},
                 FOUR + 8192,
                 4096,
                 FOUR + 4096,
                 5,
                 6,
                 {found_line(std::string(30, ' ') + "NEEDLE")}},
        // A file that ends in a hole, a whole number of blocks long.
        HoleCase{"HoleToTheEnd", {{0, "NEEDLE"}}, 3 * FOUR, 4096, 3 * FOUR, 1, 14, {found_line("NEEDLE")}},
        HoleCase{
            "NothingButAHole", {}, 20 * static_cast<off_t>(BLOCK) + 7, 0, 20 * static_cast<off_t>(BLOCK), 0, 0, {}}),
    [](const testing::TestParamInfo<HoleCase> &info) { return std::string(info.param.name); });

// A text every window of which matches all but its first byte, in a file of
// its last byte: the slowest file to search there is, so that the scan lasts
// well past the first look at the queue. The file holds the text at its end
// and, where found text is shown, at its start.
const std::string SLOW = "B" + std::string(118, 'A');
const std::string LONG_RUN(16 << 20, 'A');

struct StopCase {
    const char *name;
    USHORT msg;
    USHORT display;
};

void PrintTo(const StopCase &c, std::ostream *os) { *os << c.name; }

class StopInside : public TextSearch, public testing::WithParamInterface<StopCase> {};

// A stop during a long file ends the scan there: the file is not listed,
// its found-text lines go, and the search is marked as stopped.
TEST_P(StopInside, EndsTheScanAndWithdrawsItsLines)
{
    const StopCase &c = GetParam();
    displayflag = c.display;
    const std::vector<std::string> before = {found_line("an earlier file's text"), "an earlier hit line"};
    for (const std::string &line : before)
        WinSendDlgItemMsg(window.hwnd(), IDD_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                          MPFROMP(line.c_str()));
    WinPostMsg(c.msg == WM_QUIT ? NULLHANDLE : window.hwnd(), c.msg, MPFROMSHORT(IDD_CANCEL), MPVOID());

    EXPECT_EQ(search((c.display ? SLOW : "") + LONG_RUN + SLOW, SLOW.c_str()), 0);
    EXPECT_EQ(pgmabort, ABORT_CANCEL);
    EXPECT_EQ(window.lines(), before);
    // Cancel is taken, not dispatched; a quit stays for the main loop.
    bool quit = false, cancel = false;
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
        quit = quit || qmsg.msg == WM_QUIT;
        cancel = cancel || qmsg.msg == WM_COMMAND;
    }
    EXPECT_EQ(quit, c.msg == WM_QUIT);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(SearchWindow::commands().empty());
}

INSTANTIATE_TEST_SUITE_P(Stops, StopInside,
                         testing::Values(StopCase{"Cancel", WM_COMMAND, 0},
                                         StopCase{"CancelShowingText", WM_COMMAND, 1}, StopCase{"Close", WM_QUIT, 1}),
                         [](const testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

} // namespace
