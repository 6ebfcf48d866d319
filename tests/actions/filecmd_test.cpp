// Where the File Command puts the path in a typed command. A "/" once
// marked the path wherever it stood, so `true >/dev/null` ran as
// `true >"C:\f\a.txt" dev/null` and emptied the found file.

#include <string>

#include <gtest/gtest.h>

#include "filecmd.h"

namespace {

constexpr char PATH[] = R"(C:\f\a.txt)";

struct BuildCase {
    const char *typed;
    const char *built;
};

void PrintTo(const BuildCase &c, std::ostream *os) { *os << c.typed; }

class BuildCommand : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildCommand, PutsThePathAtItsPlace)
{
    char built[512];
    ASSERT_TRUE(build_file_command(built, sizeof built, GetParam().typed, PATH));
    EXPECT_STREQ(built, GetParam().built);
}

// The file of a redirection, glued to it or after blanks, is never the
// path's place: without another marker the path goes at the end.
INSTANTIATE_TEST_SUITE_P(Redirections, BuildCommand,
                         testing::Values(BuildCase{"sleep 1 >/dev/null", R"(sleep 1 >/dev/null "C:\f\a.txt")"},
                                         BuildCase{"cmd 2>/dev/null", R"(cmd 2>/dev/null "C:\f\a.txt")"},
                                         BuildCase{"gzip -c >/tmp/out.gz", R"(gzip -c >/tmp/out.gz "C:\f\a.txt")"},
                                         BuildCase{"true > /dev/null", R"(true > /dev/null "C:\f\a.txt")"},
                                         BuildCase{"true >> /tmp/log", R"(true >> /tmp/log "C:\f\a.txt")"},
                                         BuildCase{"true >| /tmp/log", R"(true >| /tmp/log "C:\f\a.txt")"},
                                         BuildCase{"true 2> /dev/null", R"(true 2> /dev/null "C:\f\a.txt")"},
                                         BuildCase{"true 9>  /dev/null", R"(true 9>  /dev/null "C:\f\a.txt")"},
                                         BuildCase{"true &> /dev/null", R"(true &> /dev/null "C:\f\a.txt")"},
                                         BuildCase{"true >& /dev/null", R"(true >& /dev/null "C:\f\a.txt")"},
                                         BuildCase{"cat < /etc/hosts", R"(cat < /etc/hosts "C:\f\a.txt")"},
                                         BuildCase{"cat <& /dev/null", R"(cat <& /dev/null "C:\f\a.txt")"},
                                         BuildCase{"cat << /end", R"(cat << /end "C:\f\a.txt")"},
                                         BuildCase{"cat <<- /end", R"(cat <<- /end "C:\f\a.txt")"},
                                         BuildCase{"true\t>\t/dev/null", "true\t>\t/dev/null \"C:\\f\\a.txt\""}));

// A "/" marks the path only where it begins a word outside quotes.
INSTANTIATE_TEST_SUITE_P(Slashes, BuildCommand,
                         testing::Values(BuildCase{"DIR /W", R"(DIR "C:\f\a.txt" W)"},
                                         BuildCase{"/x", R"("C:\f\a.txt" x)"},
                                         BuildCase{"true > /dev/null /W", R"(true > /dev/null "C:\f\a.txt" W)"},
                                         BuildCase{"true 2>&1 /W", R"(true 2>&1 "C:\f\a.txt" W)"},
                                         BuildCase{"echo \">\" /W", R"(echo ">" "C:\f\a.txt" W)"},
                                         BuildCase{"echo x/y", R"(echo x/y "C:\f\a.txt")"},
                                         BuildCase{"echo \"a /b\"", R"(echo "a /b" "C:\f\a.txt")"},
                                         BuildCase{"echo \"a\"\" /b\"", R"(echo "a"" /b" "C:\f\a.txt")"},
                                         BuildCase{"echo 'a /b'", R"(echo 'a /b' "C:\f\a.txt")"},
                                         BuildCase{"echo \"it's\" /W", R"(echo "it's" "C:\f\a.txt" W)"},
                                         BuildCase{"echo '\"' /W", R"(echo '"' /W" "C:\f\a.txt")"}));

// "@" comes first, wherever it stands; a "/" then stays the user's, and so
// does every "@" after the first.
INSTANTIATE_TEST_SUITE_P(AtSign, BuildCommand,
                         testing::Values(BuildCase{"COPY @ A:\\ /S", R"(COPY "C:\f\a.txt"  A:\ /S)"},
                                         BuildCase{"cat @ 2>/dev/null", R"(cat "C:\f\a.txt"  2>/dev/null)"},
                                         BuildCase{"echo x@y", R"(echo x"C:\f\a.txt" y)"},
                                         BuildCase{"cp @ @.bak", R"(cp "C:\f\a.txt"  @.bak)"}));

TEST(BuildCommandTest, RefusesACommandThatWouldCutThePath)
{
    char built[32];
    EXPECT_FALSE(build_file_command(built, sizeof built, "true >/dev/null", R"(C:\a\long\enough\name.txt)"));
    EXPECT_STREQ(built, "");
}

} // namespace
