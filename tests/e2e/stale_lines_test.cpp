// Actions on list lines whose files changed after the search, in the real
// program. An ERASE on a line whose directory had become a link removed the
// file of the same name outside the drive; one on a line whose file had gone
// removed its listed case twin. The first command of each script makes the
// change, as another program would; the decoys are what the wrong look-up
// would reach.

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string PROBE = "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.log\"\n";

class StaleLines : public testing::Test {
protected:
    void SetUp() override
    {
        tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\nQUIET\n");
        for (const char *probe : {"bin/browse", "bin/edit"}) {
            tree.file(probe, PROBE);
            chmod(tree.host(probe).c_str(), 0755);
        }
        tree.file("home/f/Case.txt", "listed");
        tree.file("home/f/case.txt", "twin");
        tree.file("home/f/d/x.txt", "listed");
        tree.file("outside/d/x.txt", "decoy");
    }

    // The index of a path's line in the list the search of C:\f\* gives.
    size_t line_of(const std::string &path)
    {
        const Lines lines = list_lines(run_program(tree, {"C:\\f\\*"}, "dump\n", {{}, 20s}).dump());
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].size() >= path.size() &&
                lines[i].compare(lines[i].size() - path.size(), path.size(), path) == 0)
                return i;
        ADD_FAILURE() << path << " is not listed: " << testing::PrintToString(lines);
        return 0;
    }

    // Runs `change` as a File Command on the line, then acts on the same
    // line again with `act` (script lines, "@LINE" standing for its index).
    Outcome change_then(const std::string &path, const std::string &change, std::string act)
    {
        const std::string line = std::to_string(line_of(path));
        for (size_t at = act.find("@LINE"); at != std::string::npos; at = act.find("@LINE"))
            act.replace(at, 5, line);
        const std::string script =
            "click 203\ndblclick 110 " + line + "\ntype 257 " + change + "\nkey Enter\n" + act + "dump\n";
        return run_program(tree, {"C:\\f\\*"}, script, {{}, 20s});
    }

    bool holds(const std::string &relative, const std::string &contents) const
    {
        struct stat st;
        return lstat(tree.host(relative).c_str(), &st) == 0 && tree.read(relative) == contents;
    }

    TempTree tree;
};

const std::string ERASE_IT = "dblclick 110 @LINE\ntype 257 ERASE @\nkey Enter\n";
const std::string TO_LINK = "cd ~/f && mv d d.old && ln -s ../../outside/d d && true";

TEST_F(StaleLines, AnEraseLeavesTheTwinOfAFileThatWentAway)
{
    const Outcome r = change_then("C:\\f\\Case.txt", "rm", ERASE_IT);
    EXPECT_TRUE(holds("home/f/case.txt", "twin"));
    EXPECT_EQ(r.starting("msgbox").size(), 1u) << testing::PrintToString(r.lines);
    EXPECT_EQ(r.errors, Lines{R"(Not erased: C:\f\Case.txt is no longer the file that was found)"});
}

TEST_F(StaleLines, AnEraseLeavesTheFileALinkedDirectoryNowHolds)
{
    const Outcome r = change_then("C:\\f\\d\\x.txt", TO_LINK, ERASE_IT);
    EXPECT_TRUE(holds("outside/d/x.txt", "decoy"));
    EXPECT_TRUE(holds("home/f/d.old/x.txt", "listed"));
    EXPECT_EQ(r.starting("msgbox").size(), 1u) << testing::PrintToString(r.lines);
}

// Execute, Edit and Browse: the profile names the probe as both programs.
class StartsNothing : public StaleLines, public testing::WithParamInterface<const char *> {};

TEST_P(StartsNothing, OnAFileNoLongerTheOneFound)
{
    const Outcome r = change_then("C:\\f\\d\\x.txt", TO_LINK, std::string(GetParam()) + "\ndblclick 110 @LINE\n");
    EXPECT_EQ(r.starting("msgbox"),
              Lines{R"(msgbox "FOSSIK Notice" "C:\f\d\x.txt is no longer the file that was found")"});
    for (const std::string &session : r.starting("session"))
        EXPECT_FALSE(session.ends_with(" 0")) << session;
    struct stat st;
    EXPECT_NE(stat(tree.host("bin/browse.log").c_str(), &st), 0);
    EXPECT_NE(stat(tree.host("bin/edit.log").c_str(), &st), 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, StartsNothing, testing::Values("click 200", "click 201", "click 202"));

} // namespace
