// The list's lines: a hit line built for a file gives its whole path back,
// whatever the path holds, and only found-text lines are taken for them.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "listline.h"
#include "state.h"

namespace {

struct HitLineCase {
    ULONGLONG size;
    const char *path;
    const char *line;
};

class HitLineTest : public testing::TestWithParam<HitLineCase> {};

TEST_P(HitLineTest, BuildsTheColumnsAndGivesThePathBack)
{
    const HitLineCase &c = GetParam();
    sbuf.fdateLastWrite = {23, 1, 10};
    sbuf.ftimeLastWrite = {19, 5, 14};
    sbuf.cbFile = c.size;
    char line[CCHLINE];
    EXPECT_STREQ(hitline(line, sizeof line, c.path), c.line);
    EXPECT_FALSE(is_found_text_line(line));
    char path[CCHLINE];
    EXPECT_STREQ(hitpath(line, path, sizeof path), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HitLineTest,
    testing::Values(HitLineCase{1234, "C:\\OS2\\X.TXT", "90/01/23  14:05:38  1234      C:\\OS2\\X.TXT"},
                    HitLineCase{0, "C:\\A", "90/01/23  14:05:38  0         C:\\A"},
                    // A size of ten digits or more runs into the path.
                    HitLineCase{1234567890, "C:\\AB", "90/01/23  14:05:38  1234567890C:\\AB"},
                    HitLineCase{18446744073709551615ull, "C:\\9 LIVES",
                                "90/01/23  14:05:38  18446744073709551615C:\\9 LIVES"},
                    // Blanks, digits and dashes inside names are the path's own.
                    HitLineCase{7, "C:\\MY  DOCS\\ 12 - 3 ", "90/01/23  14:05:38  7         C:\\MY  DOCS\\ 12 - 3 "},
                    HitLineCase{7, "C:\\-------> X", "90/01/23  14:05:38  7         C:\\-------> X"}));

TEST(HitLine, AWholePathOfTheLongestLengthFits)
{
    sbuf.cbFile = 18446744073709551615ull;
    const std::string longest = "C:\\" + std::string(CCHMAXPATH - 4, 'n');
    char line[CCHLINE];
    char path[CCHLINE];
    EXPECT_EQ(hitpath(hitline(line, sizeof line, longest.c_str()), path, sizeof path), longest);
}

struct FoundLineCase {
    const char *data;
    size_t at;
    const char *shown; // what follows the arrow, its trailing blanks left off
};

class FoundLineTest : public testing::TestWithParam<FoundLineCase> {};

TEST_P(FoundLineTest, ShowsTheArrowAndTheBytesAround)
{
    const FoundLineCase &c = GetParam();
    char line[CCHFOUNDLINE + 1];
    foundline(line, reinterpret_cast<const UCHAR *>(c.data), strlen(c.data), c.at);
    ASSERT_EQ(strlen(line), CCHFOUNDLINE);
    EXPECT_EQ(std::string(line, 9), "-------> ");
    const std::string rest(line + 9);
    EXPECT_EQ(rest.substr(0, rest.find_last_not_of(' ') + 1), c.shown);
    EXPECT_TRUE(is_found_text_line(line));
    char path[CCHLINE];
    EXPECT_STREQ(hitpath(line, path, sizeof path), "") << "a found-text line names no file";
}

INSTANTIATE_TEST_SUITE_P(
    Places, FoundLineTest,
    testing::Values(FoundLineCase{"say hello", 4, "say hello"},
                    // Thirty bytes before the place, sixty in all.
                    FoundLineCase{"0123456789012345678901234567890123456789hello world, and on to the end of it all "
                                  "and further",
                                  40, "012345678901234567890123456789hello world, and on to the end"},
                    // Line ends show as blanks, so the line stays one line.
                    FoundLineCase{"one\ntwo", 4, "one two"}));

TEST(FoundTextLine, OnlyALeadingDashMarksOne)
{
    EXPECT_TRUE(is_found_text_line("-"));
    EXPECT_FALSE(is_found_text_line(""));
    EXPECT_FALSE(is_found_text_line(" -------> hi"));
    EXPECT_FALSE(is_found_text_line("C:\\-X"));
}

} // namespace
