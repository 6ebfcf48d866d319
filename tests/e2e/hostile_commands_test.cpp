// Typed commands on hostile file names, in the real program through the File
// Command dialog. A selected file named "*" once made ERASE take its whole
// directory, a path glued to the user's text (echo x@, "@") once reached the
// shell unquoted and ran what the name held, and the "/" of 2>/dev/null once
// took the path and emptied the file.
// Decoys are files a wrong expansion would destroy; canaries are files an
// injection would create.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Writes each argument in brackets, then "--", to probe.log beside itself.
const std::string PROBE = "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$0.log\"\n"
                          "echo -- >> \"$0.log\"\n";

// Names that would run, split, expand or redirect if a shell read them.
// Control bytes and backslashes show as "?" in the list, and need the layer
// to resolve the shown path back to the file.
const Lines HOSTILE = {
    "$(touch canary)",
    "`touch canary`",
    "x;touch canary",
    "a&touch canary&wait",
    "p|touch canary",
    "r>canary",
    "q\"uote",
    "\";touch canary;\"",
    "it's",
    "';touch canary;'",
    "$(touch${IFS}canary)",
    "*",
    "sp ace",
    "-n",
    "new\ntouch canary",
    "back\\slash",
};

std::string shown(std::string name)
{
    for (char &c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '?';
    return name;
}

// The probe's runs in a log, each without its "--".
Lines runs_of(const std::string &log)
{
    Lines runs;
    for (size_t at = 0; at < log.size();) {
        const size_t end = log.find("--\n", at);
        runs.push_back(log.substr(at, end - at));
        at = end == std::string::npos ? log.size() : end + 3;
    }
    return runs;
}

void replace_all(std::string &text, const std::string &what, const std::string &with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

class HostileCommands : public testing::Test {
protected:
    void SetUp() override
    {
        tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\nQUIET\n");
        for (const char *probe : {"bin/fprobe", "bin/browse"}) {
            tree.file(probe, PROBE);
            chmod(tree.host(probe).c_str(), 0755);
        }
    }

    // The path of each line the search of C:\f\* lists, in list order.
    Lines listed()
    {
        Lines paths;
        for (const std::string &line :
             run_program(tree, {"C:\\f\\*"}, "click 211\nclick 1\ndump\n", {{}, 20s}).dump()) {
            const size_t open = line.find('"'), close = line.rfind('"');
            const size_t path = line.find("C:\\", open);
            if (line.rfind("    ", 0) != 0 || path == std::string::npos || close <= path) continue;
            paths.push_back(line.substr(path, close - path));
        }
        return paths;
    }

    // Lists C:\f\*, selects the lines of the paths given (each as the list
    // shows it) and runs the typed command on them.
    Outcome run_command(const Lines &selected, const std::string &typed)
    {
        std::vector<size_t> indexes;
        const Lines paths = listed();
        for (size_t i = 0; i < paths.size(); ++i)
            if (std::find(selected.begin(), selected.end(), paths[i]) != selected.end()) indexes.push_back(i);
        EXPECT_EQ(indexes.size(), selected.size()) << testing::PrintToString(paths);
        if (indexes.empty()) return {};
        std::string script = "click 211\nclick 203\nclick 1\n";
        for (size_t i = 1; i < indexes.size(); ++i)
            script += "select 110 " + std::to_string(indexes[i]) + "\n";
        script += "dblclick 110 " + std::to_string(indexes[0]) + "\ntype 257 " + typed + "\nkey Enter\n";
        return run_program(tree, {"C:\\f\\*"}, script, {{}, 20s});
    }

    static Lines shown_paths(const Lines &names)
    {
        Lines paths;
        for (const std::string &name : names)
            paths.push_back("C:\\f\\" + shown(name));
        return paths;
    }

    // The probe's runs, one text each.
    Lines probed() const
    {
        if (!std::filesystem::exists(tree.host("bin/fprobe.log"))) return {};
        Lines runs = runs_of(tree.read("bin/fprobe.log"));
        std::sort(runs.begin(), runs.end());
        return runs;
    }

    // Every entry under a folder of the tree, relative to the tree.
    Lines everything(const std::string &under = "home/f") const
    {
        Lines paths;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(tree.host(under)))
            paths.push_back(std::filesystem::relative(entry.path(), tree.root()).string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    void expect_no_canary() const
    {
        for (const std::string &path : everything("."))
            EXPECT_NE(std::filesystem::path(path).filename(), "canary") << path;
    }

    TempTree tree;
};

struct Position {
    const char *typed;
    // The probe's runs for one file, each ending in "--"; {H} is the file's
    // host path, {D} its drive path as the list shows it.
    const char *runs;
};

void PrintTo(const Position &p, std::ostream *os) { *os << p.typed; }

class PathPositions : public HostileCommands, public testing::WithParamInterface<Position> {};

// Wherever the marker stands, each file's path reaches the program as
// exactly its bytes, the user's own syntax around it keeps its meaning, and
// nothing a name holds runs.
TEST_P(PathPositions, GiveTheProgramExactlyThePath)
{
    for (const std::string &name : HOSTILE)
        tree.file("home/f/" + name, "x");
    const Outcome r = run_command(shown_paths(HOSTILE), GetParam().typed);

    Lines expected;
    for (const std::string &name : HOSTILE) {
        std::string runs = GetParam().runs;
        replace_all(runs, "{H}", tree.host("home/f/" + name));
        replace_all(runs, "{D}", "C:\\f\\" + shown(name));
        for (const std::string &run : runs_of(runs))
            expected.push_back(run);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(probed(), expected);
    EXPECT_EQ(r.starting("system").size(), HOSTILE.size()) << testing::PrintToString(r.lines);
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
    expect_no_canary();
    for (const std::string &name : HOSTILE)
        EXPECT_TRUE(std::filesystem::exists(tree.host("home/f/" + name))) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Markers, PathPositions,
    testing::Values(Position{"fprobe @", "[{H}]\n--\n"}, Position{"fprobe", "[{H}]\n--\n"},
                    Position{"fprobe x@y", "[x{H}]\n[y]\n--\n"}, Position{"fprobe \"@\"", "[{H}]\n--\n"},
                    Position{"fprobe \"@", "[{H}]\n--\n"}, Position{"fprobe x\"@\"", "[x{H}]\n--\n"},
                    Position{"fprobe \"a b\"@", "[a b{D}]\n--\n"}, Position{"fprobe \"<@>\"", "[<{D}>]\n--\n"},
                    Position{"fprobe '@'", "[{H}]\n--\n"}, Position{"fprobe 'a @ b'", "[a {H}  b]\n--\n"},
                    Position{"fprobe \\@", "[\\{H}]\n--\n"}, Position{"fprobe $@", "[${H}]\n--\n"},
                    Position{"fprobe /x", "[{H}]\n[x]\n--\n"}, Position{"fprobe x/y", "[x/y]\n[{H}]\n--\n"},
                    Position{"fprobe @ ; fprobe B", "[{H}]\n--\n[B]\n--\n"},
                    Position{"fprobe @&&fprobe B", "[{H}]\n--\n[B]\n--\n"},
                    Position{"fprobe $(fprobe @)", "[{H}]\n--\n--\n"}));

struct Redirection {
    const char *typed;
    const char *runs; // the probe's runs for one file, as for PathPositions
};

void PrintTo(const Redirection &c, std::ostream *os) { *os << c.typed; }

class Redirections : public HostileCommands, public testing::WithParamInterface<Redirection> {};

// The "/" of a redirection's file is no marker: the path goes at the end,
// quoted, and every found file keeps its bytes. It once became the
// redirection's file and each found file was emptied.
TEST_P(Redirections, NeverRedirectIntoTheFoundFile)
{
    for (const std::string &name : HOSTILE)
        tree.file("home/f/" + name, "found file's bytes");
    const Outcome r = run_command(shown_paths(HOSTILE), GetParam().typed);
    Lines expected;
    for (const std::string &name : HOSTILE) {
        std::string runs = GetParam().runs;
        replace_all(runs, "{H}", tree.host("home/f/" + name));
        for (const std::string &run : runs_of(runs))
            expected.push_back(run);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(probed(), expected);
    EXPECT_EQ(r.starting("system").size(), HOSTILE.size()) << testing::PrintToString(r.lines);
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
    expect_no_canary();
    for (const std::string &name : HOSTILE) {
        ASSERT_TRUE(std::filesystem::exists(tree.host("home/f/" + name))) << name;
        EXPECT_EQ(tree.read("home/f/" + name), "found file's bytes") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Slashes, Redirections,
                         testing::Values(Redirection{"true >/dev/null", ""},
                                         Redirection{"fprobe 2>/dev/null", "[{H}]\n--\n"},
                                         Redirection{"fprobe > /dev/null", "[{H}]\n--\n"},
                                         Redirection{"fprobe x 2>&1 >/dev/null", "[x]\n[{H}]\n--\n"}));

struct EraseCase {
    const char *what;
    std::string target; // the one line selected
    Lines decoys;
    const char *typed;
};

void PrintTo(const EraseCase &c, std::ostream *os) { *os << c.what; }

class EraseExactly : public HostileCommands, public testing::WithParamInterface<EraseCase> {};

// ERASE and DEL on a selected line remove that file and nothing else.
TEST_P(EraseExactly, RemovesOnlyTheSelectedFile)
{
    const EraseCase &c = GetParam();
    tree.file("home/f/" + c.target, "target");
    for (const std::string &decoy : c.decoys)
        tree.file("home/f/" + decoy, "decoy");
    Lines expected = everything();
    std::erase(expected, "home/f/" + c.target);

    const Outcome r = run_command(shown_paths({c.target}), c.typed);
    EXPECT_EQ(everything(), expected);
    EXPECT_EQ(r.starting("system").size(), 1u) << testing::PrintToString(r.lines);
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
    expect_no_canary();
}

INSTANTIATE_TEST_SUITE_P(
    Names, EraseExactly,
    testing::Values(EraseCase{"star", "*", {"keep", "other.txt", "sub/inner"}, "ERASE @"},
                    EraseCase{"question mark", "q?", {"qa", "qb", "q", "q?x"}, "ERASE @"},
                    EraseCase{"star inside user quotes", "a*b", {"aXb", "ab"}, "DEL \"@\""},
                    EraseCase{"star at the slash marker", "*", {"keep", "sub/inner"}, "del /"},
                    EraseCase{"star and dot", "*.*", {"a.b", "keep"}, "ERASE @"},
                    EraseCase{"double quote", "q\"uote", {"q", "uote", "q uote"}, "ERASE @"},
                    EraseCase{"quote and star", "\"*\"", {"keep", "\"a\""}, "ERASE @"},
                    EraseCase{"shell syntax", "$(touch canary)*", {"$(touch canary)x", "keep"}, "ERASE @"},
                    // Needs the layer: the line shows "new?line".
                    EraseCase{"newline", "new\nline", {"new", "line", "newXline"}, "ERASE @"},
                    EraseCase{"backslash", "k\\m", {"k/m", "kXm", "m"}, "ERASE @"}));

// Two names that show alike: the shown path names both, so neither is acted
// on, no command runs and the start of a session says why. Needs the layer.
TEST_F(HostileCommands, TwoFilesThatShowAlikeAreLeftAlone)
{
    tree.file("home/f/t\x01", "one");
    tree.file("home/f/t\x02", "two");
    const Lines before = everything();

    for (const char *typed : {"fprobe @", "fprobe x@y", "ERASE @"}) {
        SCOPED_TRACE(typed);
        const Outcome r = run_command({"C:\\f\\t?", "C:\\f\\t?"}, typed);
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(probed().empty());
        EXPECT_EQ(r.starting("msgbox").size(), 2u) << testing::PrintToString(r.lines);
        expect_no_canary();
    }

    const Outcome browse = run_program(tree, {"C:\\f\\*"}, "dblclick 110 0\n", {{}, 20s});
    EXPECT_EQ(browse.starting("msgbox"),
              Lines{R"(msgbox "FOSSIK Notice" "C:\f\t? cannot be told apart from another file whose name shows )"
                    R"(the same, so nothing was started.")"});
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(std::filesystem::exists(tree.host("bin/browse.log")));
}

} // namespace
