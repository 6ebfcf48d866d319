// word, findpath and getdt: small pure routines, as tables.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine.h"
#include "listline.h"
#include "state.h"

namespace {

// Pins the text helpers around list lines and paths: word picks a blank-separated word, hitpath
// takes the path out of a hit line, findpath splits a directory off a pattern, and getdt formats a
// file's time. The first three work on buffers the caller passes, and word and hitpath must also
// work when input and output are the same buffer. getdt takes no argument and reads the global
// sbuf, so its test fills that first.
struct WordCase {
    const char *text;
    SHORT n;
    const char *expected;
};

class WordTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordTest, PicksTheNthBlankSeparatedWord)
{
    const WordCase &c = GetParam();
    // word is given no output size, so the buffer must have room for the longest word in the
    // table.
    char out[CCHLINE];
    EXPECT_STREQ(word(c.text, out, c.n), c.expected);
}

TEST_P(WordTest, WorksInPlace)
{
    const WordCase &c = GetParam();
    char buffer[CCHLINE];
    strcpy(buffer, c.text);
    EXPECT_STREQ(word(buffer, buffer, c.n), c.expected);
}

// Words count from 1, and zero, negative or too large numbers give an empty string. Only the space
// separates: "a\tb" stays one word. Leading blanks are skipped, so word 1 of "  abc def" is "abc".
INSTANTIATE_TEST_SUITE_P(Lines, WordTest,
                         testing::Values(WordCase{"90/01/23  14:05:38  1234      C:\\OS2\\X.TXT", 4, "C:\\OS2\\X.TXT"},
                                         WordCase{"90/01/23  14:05:38  1234      C:\\OS2\\X.TXT", 1, "90/01/23"},
                                         WordCase{"90/01/23  14:05:38  1234      C:\\MY DOCS\\X.TXT", 4, "C:\\MY"},
                                         // A ten-digit size runs into the path.
                                         WordCase{"90/01/23  14:05:38  1234567890C:\\A B", 4, "B"},
                                         WordCase{"90/01/23  14:05:38  1234567890C:\\AB", 4, ""},
                                         WordCase{"-------> say hello there to all", 4, "there"},
                                         WordCase{"-------> hi", 4, ""}, WordCase{"  abc def", 1, "abc"},
                                         WordCase{"  abc def", 2, "def"}, WordCase{"  abc def", 3, ""},
                                         WordCase{"a\tb c", 1, "a\tb"}, WordCase{"abc", 0, ""}, WordCase{"abc", -1, ""},
                                         WordCase{"     ", 1, ""}, WordCase{"", 1, ""}));

struct HitpathCase {
    const char *line;
    // Empty when the line is not a hit line.
    const char *path;
};

class HitpathTest : public testing::TestWithParam<HitpathCase> {};

TEST_P(HitpathTest, TakesThePathWhole)
{
    char out[CCHLINE];
    EXPECT_STREQ(hitpath(GetParam().line, out, sizeof out), GetParam().path);
    char inplace[CCHLINE];
    strcpy(inplace, GetParam().line);
    EXPECT_STREQ(hitpath(inplace, inplace, sizeof inplace), GetParam().path);
}

// The path starts at offset 30 while the size fits its ten columns, but at 31 after the eleven
// digits of 12884901888, so a fixed offset would not do. Blanks inside the path are kept, where
// word would stop at "C:\\MY".
INSTANTIATE_TEST_SUITE_P(
    Lines, HitpathTest,
    testing::Values(HitpathCase{"90/01/23  14:05:38  1234      C:\\OS2\\X.TXT", "C:\\OS2\\X.TXT"},
                    HitpathCase{"90/01/23  14:05:38  0         C:\\MY DOCS\\A  B.TXT", "C:\\MY DOCS\\A  B.TXT"},
                    HitpathCase{"90/01/23  14:05:38  1234567890C:\\AB", "C:\\AB"},
                    HitpathCase{"26/12/22  11:30:00  12884901888C:\\big file", "C:\\big file"},
                    // Anything else has no path.
                    HitpathCase{"-------> say hello there to all", ""}, HitpathCase{"C:\\OS2\\X.TXT", ""},
                    HitpathCase{"90/01/23  14:05:38  ", ""}, HitpathCase{"", ""}));

TEST(Hitpath, CutsAtTheOutputsEnd)
{
    // Six bytes hold the five characters "C:\\LO" and the terminating null; the rest of the path
    // is dropped.
    char out[6];
    EXPECT_STREQ(hitpath("90/01/23  14:05:38  1         C:\\LONGNAME", out, sizeof out), "C:\\LO");
}

struct FindpathCase {
    const char *source;
    USHORT result;
    const char *directory;
    const char *source_after;
};

class FindpathTest : public testing::TestWithParam<FindpathCase> {};

TEST_P(FindpathTest, SplitsOffTheDirectory)
{
    const FindpathCase &c = GetParam();
    // findpath may shorten the source in place, so it needs a writable copy and not the table's
    // literal.
    char source[CCHTEXT];
    char directory[CCHTEXT];
    strcpy(source, c.source);
    EXPECT_EQ(findpath(directory, sizeof directory, source), c.result);
    EXPECT_STREQ(directory, c.directory);
    EXPECT_STREQ(source, c.source_after);
}

// The result is the offset just past the last backslash, not counting a drive prefix: 9 for
// "\\OS2\\DLL\\*.DLL", but 5 and not 7 for "C:\\A\\B\\C.TXT". With 1 or 0 the directory is the
// root and the source stays as it was.
INSTANTIATE_TEST_SUITE_P(Patterns, FindpathTest,
                         testing::Values(FindpathCase{"\\OS2\\DLL\\*.DLL", 9, "\\OS2\\DLL", "\\OS2\\DLL"},
                                         FindpathCase{"\\*.EXE", 1, "\\", "\\*.EXE"},
                                         FindpathCase{"*.EXE", 0, "\\", "*.EXE"},
                                         FindpathCase{"C:\\A\\B\\C.TXT", 5, "C:\\A\\B", "C:\\A\\B"}));

TEST(Findpath, CutsAtTheDestinationsEnd)
{
    char source[] = "\\ABCDEFGH\\X";
    char directory[5];
    // The result still describes the whole source, whose last backslash is at offset 9; only the
    // copied directory is cut, to four characters and the null.
    EXPECT_EQ(findpath(directory, sizeof directory, source), 10);
    EXPECT_STREQ(directory, "\\ABC");
}

struct DateCase {
    unsigned year, month, day, hours, minutes, seconds;
    const char *expected;
};

class GetdtTest : public testing::TestWithParam<DateCase> {};

TEST_P(GetdtTest, FormatsTheLastWrite)
{
    const DateCase &c = GetParam();
    // The year is stored as an offset from 1980, so a year before that cannot be expressed here.
    sbuf.fdateLastWrite.year = static_cast<USHORT>(c.year - 1980);
    sbuf.fdateLastWrite.month = static_cast<USHORT>(c.month);
    sbuf.fdateLastWrite.day = static_cast<USHORT>(c.day);
    sbuf.ftimeLastWrite.hours = static_cast<USHORT>(c.hours);
    sbuf.ftimeLastWrite.minutes = static_cast<USHORT>(c.minutes);
    // Seconds are stored in units of two: 38 becomes 19 and prints as 38 again, but an odd second
    // would come back one lower. Rows therefore need even seconds.
    sbuf.ftimeLastWrite.twosecs = static_cast<USHORT>(c.seconds / 2);
    EXPECT_STREQ(getdt(), c.expected);
}

// The expected texts end in one blank. 2107 is stored as 127, the top of a seven-bit year, and
// prints as 07, just as 2007 would.
INSTANTIATE_TEST_SUITE_P(Dates, GetdtTest,
                         testing::Values(DateCase{1990, 1, 23, 14, 5, 38, "90/01/23  14:05:38 "},
                                         DateCase{1999, 12, 31, 23, 59, 58, "99/12/31  23:59:58 "},
                                         DateCase{1980, 1, 1, 0, 0, 0, "80/01/01  00:00:00 "},
                                         // From 2000 on, the last two digits of the year.
                                         DateCase{2000, 2, 29, 9, 7, 4, "00/02/29  09:07:04 "},
                                         DateCase{2026, 12, 22, 11, 30, 0, "26/12/22  11:30:00 "},
                                         DateCase{2107, 12, 31, 23, 59, 58, "07/12/31  23:59:58 "}));

} // namespace
