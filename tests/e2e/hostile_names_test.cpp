// Host names that a drive path cannot carry, in the real program: a name
// holding a backslash once made Edit and ERASE act on the file its name
// seemed to be a path to; two names that show alike must leave both alone.
// Also where the program finds its profile, and how it tells a mistyped
// drive map.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "deepchain.h"
#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Records each argument, one a line.
const std::string RECORDER = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out.tmp\"\n"
                             "mv \"$0.out.tmp\" \"$0.out\"\n";

class HostileNames : public testing::Test {
protected:
    void SetUp() override
    {
        tree.dir("bin");
        tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\n");
        tree.file("bin/edit", RECORDER);
        chmod(tree.host("bin/edit").c_str(), 0755);
    }
    Outcome run(const Lines &args, const std::string &script) { return run_program(tree, args, script, {{}, 20s}); }
    bool exists(const std::string &relative) const { return std::filesystem::exists(tree.host(relative)); }
    // What the editor was given, once its detached session has written it.
    Lines edited()
    {
        const std::string path = tree.host("bin/edit.out");
        for (int k = 0; k < 100 && !std::filesystem::exists(path); ++k)
            std::this_thread::sleep_for(50ms);
        Lines lines;
        const std::string text = std::filesystem::exists(path) ? tree.read("bin/edit.out") : "";
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    TempTree tree;
};

constexpr char EDIT_FIRST[] = "click 201\ndblclick 110 0\n";
constexpr char ERASE_FIRST[] = "click 203\ndblclick 110 0\ntype 257 ERASE @\nkey Enter\n";

TEST_F(HostileNames, ABackslashInANameIsShownAsAStandInAndNeverReadAsAPath)
{
    tree.file("home/f/k\\m.txt", "mine");
    tree.file("home/f/k/m.txt", "decoy");
    Outcome r = run({"C:\\f\\k?m.txt"}, "dump\n");
    const Lines dump = r.dump();
    const Lines list = list_lines(dump);
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const std::string &line) { return line.find("C:\\f\\k?m.txt") != std::string::npos; }),
              1)
        << testing::PrintToString(dump);

    run({"C:\\f\\k?m.txt"}, EDIT_FIRST);
    EXPECT_EQ(edited(), Lines{tree.host("home/f/k\\m.txt")});

    run({"C:\\f\\k?m.txt"}, ERASE_FIRST);
    EXPECT_FALSE(exists("home/f/k\\m.txt"));
    EXPECT_TRUE(exists("home/f/k/m.txt"));
}

TEST_F(HostileNames, TwoNamesThatShowAlikeAreBothLeftAlone)
{
    tree.file("home/f/a\tb.txt", "one");
    tree.file("home/f/a\nb.txt", "two");
    Outcome edit = run({"C:\\f\\a?b.txt"}, EDIT_FIRST);
    EXPECT_EQ(edit.starting("session"), Lines{R"(session "edit" "CMD.EXE" " /C edit "C:\f\a?b.txt"" 123)"});
    EXPECT_EQ(edit.starting("msgbox"), Lines{R"(msgbox "FOSSIK Notice" "C:\f\a?b.txt cannot be told apart from )"
                                             R"(another file whose name shows the same, so nothing was started.")"});
    EXPECT_FALSE(exists("bin/edit.out"));

    Outcome erase = run({"C:\\f\\a?b.txt"}, ERASE_FIRST);
    EXPECT_TRUE(exists("home/f/a\tb.txt"));
    EXPECT_TRUE(exists("home/f/a\nb.txt"));
    EXPECT_EQ(erase.starting("msgbox").size(), 1u) << testing::PrintToString(erase.lines);
}

// The names as the list shows them: each control byte and backslash "?".
std::string shown(const std::string &hostRelative)
{
    std::string path = "C:\\";
    for (char c : hostRelative) {
        const auto byte = static_cast<unsigned char>(c);
        path += c == '/' ? '\\' : byte < 0x20 || byte == 0x7F || c == '\\' ? '?' : c;
    }
    return path;
}

// The same tree through find and grep: every file below it that holds the
// text, hidden directories left out as the walk leaves them out.
Lines found_by_peers(const TempTree &tree, const std::string &dir, const std::string &text)
{
    const std::string command = "cd '" + tree.host("home") + "' && find '" + dir +
                                "' -name '.?*' -type d -prune -o -type f -print0 | xargs -0 grep -liFZ '" + text + "'";
    FILE *pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    Lines paths;
    for (size_t at = 0; at < out.size();) {
        const size_t end = out.find('\0', at);
        paths.push_back(shown(out.substr(at, end - at)));
        at = end + 1;
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(HostileNames, TheListIsWhatFindAndGrepFindOnTheSameTree)
{
    for (const char *name : {"a\\b/one.txt", "a/b/two.txt", "x\\../three.txt", "\\/four.txt", "nl\ndir/five.txt", "*",
                             "q?", "qa", "it\"s.txt", "back`tick`.txt", "$(touch X).txt", "sub/deeper/six.txt",
                             ".hid/seven.txt", "cr\rname.txt", ".dot.txt", "sub/none.txt"})
        tree.file(std::string("home/t/") + name, std::string(name) == "sub/none.txt" ? "nothing" : "hello NEEDLE x");
    Outcome r = run({"C:\\t\\*.*", "needle"}, "dump\n");
    Lines listed;
    for (const std::string &line : list_lines(r.dump()))
        listed.push_back(line.substr(line.find("C:\\")));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, found_by_peers(tree, "t", "needle"));
    EXPECT_EQ(listed.size(), 14u);
}

// A file deeper than the host's path limit is listed whole, its text is
// searched, the editor can read it, and ERASE removes exactly it.
TEST_F(HostileNames, AFileDeeperThanTheHostPathLimitIsListedSearchedEditedAndErased)
{
    const std::vector<std::string> dirs = DeepChain::long_names();
    const std::string drivePath = DeepChain::drive_path("C:", dirs);
    tree.dir("home");
    DeepChain chain(tree.host("home"), dirs);
    ASSERT_TRUE(chain.file("deep.txt", "needle"));
    ASSERT_TRUE(chain.file("keep.txt", "needle"));
    tree.file("bin/edit", "#!/bin/sh\ncat \"$1\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n");
    run({"C:\\deep.txt", "needle"}, EDIT_FIRST);
    EXPECT_EQ(edited(), Lines{"needle"});

    Outcome r = run({"C:\\deep.txt", "needle"}, std::string("dump\n") + ERASE_FIRST);
    const Lines dump = r.dump();
    EXPECT_NE(std::find_if(dump.begin(), dump.end(),
                           [&](const std::string &line) {
                               return line.rfind("    0 ", 0) == 0 &&
                                      line.find(drivePath + "\\deep.txt\"") != std::string::npos;
                           }),
              dump.end())
        << testing::PrintToString(dump);
    EXPECT_FALSE(chain.exists("deep.txt"));
    EXPECT_TRUE(chain.exists("keep.txt"));
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
}

// The profile may lie in a PATH directory that no drive maps.
TEST_F(HostileNames, TheProfileIsFoundOnAPathDirectoryOnNoDrive)
{
    std::filesystem::remove(tree.host("home/FOSSIK.PRO"));
    tree.file("tools/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\n");
    Outcome r =
        run_program(tree, {}, "dump\n",
                    {{"OS2_DRIVES=C=" + tree.host("home"), "PATH=" + tree.host("tools") + ":/usr/bin:/bin"}, 20s});
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
    ASSERT_FALSE(r.dump().empty());
    EXPECT_EQ(r.dump()[0].find(" minimized"), std::string::npos) << r.dump()[0];
}

TEST_F(HostileNames, AMistypedDriveMapIsToldOncePerPair)
{
    Outcome r =
        run_program(tree, {}, "dump\n", {{"OS2_DRIVES=C=" + tree.host("home") + ";;bogus;1=/tmp;D" + ";bogus"}, 20s});
    EXPECT_EQ(r.errors, (Lines{
                            R"(OS2_DRIVES: ignoring "bogus": not a drive letter, "=" and a directory)",
                            R"(OS2_DRIVES: ignoring "1=/tmp": not a drive letter, "=" and a directory)",
                            R"(OS2_DRIVES: ignoring "D": not a drive letter, "=" and a directory)",
                        }));
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
}

} // namespace
