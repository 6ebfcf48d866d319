// cwild decides which patterns need the engine's matcher; pmatch matches them.

#include <gtest/gtest.h>

#include "engine.h"

namespace {

// Checks cwild and pmatch through tables, each row running as a test of its own. The cwild rows
// pin which shapes of pattern count as complex, and the pmatch rows pin how the literal pieces
// between stars must be found in a name. Results are compared for equality with 0 or 1, so any
// other nonzero value for true would fail.
struct CwildCase {
    const char *pattern;
    USHORT complex;
};

class CwildTest : public testing::TestWithParam<CwildCase> {};

TEST_P(CwildTest, TellsComplexPatterns)
{
    EXPECT_EQ(cwild(GetParam().pattern), GetParam().complex) << GetParam().pattern;
}

// What follows the star matters: "*A.TXT" is complex because A stands between star and dot, while
// "A*.TXT" is not. "A*B" has no dot and stays simple.
INSTANTIATE_TEST_SUITE_P(Patterns, CwildTest,
                         testing::Values(CwildCase{"*.*", 0}, CwildCase{"README.*", 0}, CwildCase{"*A.TXT", 1},
                                         CwildCase{"A*B.TXT", 1}, CwildCase{"A*.TXT", 0}, CwildCase{"**.C", 1},
                                         CwildCase{"X.*Y", 1}, CwildCase{"X.*Y*", 0}, CwildCase{"X.*", 0},
                                         CwildCase{"X.Y*Z", 0}, CwildCase{"ABC", 0}, CwildCase{"A*B", 0},
                                         CwildCase{"?A.TXT", 0}, CwildCase{".*", 0}));

struct PmatchCase {
    const char *pattern;
    const char *name;
    USHORT match;
};

class PmatchTest : public testing::TestWithParam<PmatchCase> {};

TEST_P(PmatchTest, MatchesPiecesAndAnchors)
{
    const PmatchCase &c = GetParam();
    EXPECT_EQ(pmatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

// "BA.TXT.TXT" matches "*A.TXT" although its last five characters are "T.TXT", so a plain
// ends-with test could not replace the matcher. "XPM.EXE" fails because text before the first star
// must open the name.
INSTANTIATE_TEST_SUITE_P(Names, PmatchTest,
                         testing::Values(PmatchCase{"*A.TXT", "BA.TXT", 1}, PmatchCase{"*A.TXT", "A.TXT", 1},
                                         PmatchCase{"*A.TXT", "A.TXTX", 0}, PmatchCase{"*A.TXT", "BA.TXT.TXT", 1},
                                         PmatchCase{"P*M*.EXE", "PROGRAM.EXE", 1}, PmatchCase{"P*M*.EXE", "PMX.EXE", 1},
                                         PmatchCase{"P*M*.EXE", "XPM.EXE", 0},
                                         // The second piece is sought from where the first began.
                                         PmatchCase{"AB*AB.C", "AB.C", 1}, PmatchCase{"*.*X", "A.BX", 1},
                                         PmatchCase{"*.*X", "AX", 0}, PmatchCase{"***", "ANYTHING", 1},
                                         // Letters match without regard to case, as the file system's own wildcards do.
                                         PmatchCase{"*A.TXT", "ba.txt", 1}, PmatchCase{"P*M*.EXE", "program.Exe", 1},
                                         PmatchCase{"*A.TXT", "bb.txt", 0},
                                         // "?" is an ordinary character here.
                                         PmatchCase{"*?.TXT", "A.TXT", 0}, PmatchCase{"*?.TXT", "A?.TXT", 1},
                                         // Bytes beyond ASCII are compared exactly.
                                         PmatchCase{"*\xC9.TXT", "\xE9.txt", 0},
                                         PmatchCase{"*\xC9.TXT", "\xC9.txt", 1}));

TEST(Pmatch, TakesNamesLongerThanTheOldBuffers)
{
    // With the tail the name is 305 characters, and the piece that decides the match is its last
    // five, so a name cut short would fail the first call.
    std::string name(300, 'a');
    name += "b.txt";
    EXPECT_EQ(pmatch("*B.TXT", name.c_str()), 1);
    EXPECT_EQ(pmatch("*C.TXT", name.c_str()), 0);
}

} // namespace
