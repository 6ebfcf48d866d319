// What a desktop user sees of the programs FOSSIK starts, in the real
// program. With its standard output seen by nobody (here a file) and its
// windows on a display (PMHEADLESS_DISPLAY=1 plays one), the File Command
// dialog's commands once wrote their output where nobody saw it; a text
// program with no terminal once started without one and failed unseen.

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string ON_DISPLAY = "PMHEADLESS_DISPLAY=1";
// A name a list line cannot hold as it is: an escape sequence and a tab.
const std::string HOSTILE = "bad\x1b[31m\tname.txt";

class CommandOutput : public testing::Test {
protected:
    void SetUp() override
    {
        tree.file("home/FOSSIK.PRO", "E.EXE\nE.EXE\nMAXIMIZE\nQUIET\n");
        tree.file("home/f/" + HOSTILE, "x");
    }
    void TearDown() override
    {
        // A program a command left running in the background.
        if (std::filesystem::exists(tree.host("left.pid"))) kill(std::stoi(tree.read("left.pid")), SIGKILL);
    }

    // Runs the typed command on the first listed file (and the second with
    // both), then dumps what is active: the output window when there is one.
    Outcome command(const std::string &typed, const Lines &env = {ON_DISPLAY}, bool both = false,
                    const std::string &after = "")
    {
        const std::string script = std::string("click 203\n") + (both ? "select 110 1\n" : "") +
                                   "dblclick 110 0\ntype 257 " + typed + "\nkey Enter\n" + after + "dump\n";
        return run_program(tree, {"C:\\f\\*"}, script, {env, 20s, {}});
    }

    static Lines window_lines(const Outcome &r)
    {
        const Lines dump = r.dump();
        if (dump.empty() || dump.front().rfind("window \"Command Output\"", 0) != 0) return {};
        return list_lines(dump);
    }

    std::string host_path(const std::string &name) const
    {
        return std::filesystem::canonical(tree.host("home/f/" + name)).string();
    }

    // A line with the hostile file's host path at {H}, as the window shows
    // it: its escape as "?", its tab as blanks to the next multiple of eight.
    std::string shown(std::string line) const
    {
        if (const size_t at = line.find("{H}"); at != std::string::npos) line.replace(at, 3, host_path(HOSTILE));
        line.at(line.find('\x1b')) = '?';
        const size_t tab = line.find('\t');
        return line.replace(tab, 1, std::string(8 - tab % 8, ' '));
    }

    TempTree tree;
};

struct OutputCase {
    const char *what;
    const char *typed;
    Lines shown; // {H} is the listed file's host path as the window shows it
};

void PrintTo(const OutputCase &c, std::ostream *os) { *os << c.what; }

class OutputWindow : public CommandOutput, public testing::WithParamInterface<OutputCase> {};

// The window holds every line both streams got, in order, as text: control
// bytes as "?", a tab as blanks to the next multiple of eight, CR LF as a
// line end.
TEST_P(OutputWindow, ShowsWhatTheCommandsWroteAsText)
{
    const OutputCase &c = GetParam();
    const Outcome r = command(c.typed);
    Lines expected;
    for (const std::string &line : c.shown)
        expected.push_back(line.find("{H}") == std::string::npos ? line : shown(line));
    EXPECT_EQ(window_lines(r), expected) << testing::PrintToString(r.lines);
    // Nothing of it reached standard output.
    EXPECT_TRUE(r.starting("printed").empty()) << testing::PrintToString(r.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputWindow,
    testing::Values(OutputCase{"a listing of a hostile name", "ls -d @", {"{H}"}},
                    OutputCase{"both streams", "printf 'printed\\n'; printf '%s\\n' @ >&2", {"printed", "{H}"}},
                    OutputCase{"control bytes",
                               "printf 'a\\001b\\033[31mc\\177d\\000e\\r\\nlone\\rcr\\tt\\n'; : @",
                               {"a?b?[31mc?d?e", "lone?cr t"}},
                    OutputCase{"a last line without its end", "printf 'no end'; : @", {"no end"}},
                    OutputCase{"a long line goes on in the next list lines",
                               "printf '%0600d\\n' 0; : @",
                               {std::string(248, '0'), std::string(248, '0'), std::string(104, '0')}}));

// The commands of all selected files share one window, shown when the last
// has run.
TEST_F(CommandOutput, EveryFilesOutputIsInOneWindow)
{
    tree.file("home/f/plain.txt", "y");
    const Outcome r = command("echo printed @", {ON_DISPLAY}, true);
    Lines shown = window_lines(r);
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown.size(), 2u) << testing::PrintToString(r.lines);
    EXPECT_EQ(shown[1], "printed " + host_path("plain.txt"));
    const auto window = std::find(r.lines.begin(), r.lines.end(), r.dump().front());
    EXPECT_EQ(std::count_if(r.lines.begin(), window, [](const std::string &l) { return l.rfind("system ", 0) == 0; }),
              2);
}

// OK closes the window, and so do Enter in its list and Escape.
TEST_F(CommandOutput, OKEnterAndEscapeCloseTheWindow)
{
    for (const char *closing : {"click 1\n", "key Enter\n", "key Escape\n"}) {
        SCOPED_TRACE(closing);
        const Outcome r = command("echo printed @", {ON_DISPLAY}, false, std::string("dump\n") + closing);
        EXPECT_FALSE(window_lines(r).empty()) << testing::PrintToString(r.lines);
        ASSERT_FALSE(r.dump(1).empty());
        EXPECT_EQ(r.dump(1).front().find("Command Output"), std::string::npos) << testing::PrintToString(r.lines);
    }
}

// Without output there is nothing to show; with standard output seen (no
// display) the output goes there as it always did, and no window opens.
TEST_F(CommandOutput, NoWindowWithoutOutputOrWhereStandardOutputIsSeen)
{
    const Outcome quiet = command("true");
    ASSERT_FALSE(quiet.dump().empty());
    EXPECT_TRUE(window_lines(quiet).empty()) << testing::PrintToString(quiet.lines);

    const Outcome seen = command("echo printed @", {});
    EXPECT_TRUE(window_lines(seen).empty());
    ASSERT_FALSE(seen.starting("printed ").empty()) << testing::PrintToString(seen.lines);
    EXPECT_EQ(seen.starting("printed ").front(), "printed " + host_path(HOSTILE));
}

// What is kept is capped; the window says that more came, and a command
// that writes much is read to its end, not left blocked on a full pipe.
TEST_F(CommandOutput, KeepsAtMostTheCapAndSaysSo)
{
    const Outcome r = command("yes 0123456789abcdef | head -c 1000000; echo @ >/dev/null");
    const Lines shown = window_lines(r);
    ASSERT_FALSE(shown.empty()) << testing::PrintToString(r.starting("system"));
    EXPECT_EQ(shown.back(), "(more output came: only its first 65536 bytes are kept)");
    size_t bytes = 0;
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_TRUE(shown[i] == "0123456789abcdef" || std::string("0123456789abcdef").rfind(shown[i], 0) == 0)
            << shown[i];
        bytes += shown[i].size();
    }
    // The kept lines and the line ends between them are exactly the cap.
    EXPECT_EQ(bytes + shown.size() - 2, 65536u);
    EXPECT_EQ(r.starting("system").size(), 1u);
}

// The window thread never waits on a command without end: Cancel stops a
// running one, and what it wrote before shows; a program the command left
// in the background holding the output is not waited for.
TEST_F(CommandOutput, NeverWaitsOnACommandWithoutEnd)
{
    const Outcome stopped = command("echo before @; sleep 60", {ON_DISPLAY}, false, "now click 2\n");
    EXPECT_EQ(stopped.status, 0) << "the program hung";
    ASSERT_EQ(window_lines(stopped).size(), 1u) << testing::PrintToString(stopped.lines);
    EXPECT_EQ(window_lines(stopped).front(), shown("before {H}"));
    EXPECT_EQ(stopped.starting("system").size(), 1u);
    EXPECT_TRUE(stopped.starting("msgbox").empty()) << "a stop is no failure to report";

    const std::string pidFile = tree.host("left.pid");
    const Outcome left = command("sleep 60 & echo $! >" + pidFile + "; echo started @");
    EXPECT_EQ(left.status, 0) << "the program hung";
    EXPECT_EQ(window_lines(left), Lines{shown("started {H}")}) << testing::PrintToString(left.lines);
}

// A text program on a display without a terminal emulator: the user is told
// and nothing starts; with an emulator ($TERMINAL) it starts there.
TEST_F(CommandOutput, ATextProgramWithoutATerminalIsNotStarted)
{
    const std::string canary = "#!/bin/sh\n: > \"$0.ran\"\n";
    for (const char *program : {"bin/editor", "bin/emulator"}) {
        tree.file(program, canary);
        chmod(tree.host(program).c_str(), 0755);
    }
    const std::string onlyOurs = "PATH=" + tree.host("bin");
    const std::string script = "click 201\ndblclick 110 0\n";

    const Outcome refused =
        run_program(tree, {"C:\\f\\*"}, script, {{onlyOurs, "DISPLAY=:99", "EDITOR=editor"}, 20s, {}});
    EXPECT_EQ(refused.starting("msgbox"), Lines{"msgbox \"FOSSIK Notice\" \"no terminal for E.EXE: set TERMINAL\""});
    EXPECT_FALSE(std::filesystem::exists(tree.host("bin/editor.ran")));

    const Outcome started =
        run_program(tree, {"C:\\f\\*"}, script,
                    {{onlyOurs, "DISPLAY=:99", "EDITOR=editor", "TERMINAL=" + tree.host("bin/emulator")}, 20s, {}});
    EXPECT_TRUE(started.starting("msgbox").empty()) << testing::PrintToString(started.lines);
    for (int k = 0; k < 200 && !std::filesystem::exists(tree.host("bin/emulator.ran")); ++k)
        std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(std::filesystem::exists(tree.host("bin/emulator.ran")));
    EXPECT_FALSE(std::filesystem::exists(tree.host("bin/editor.ran"))); // the emulator stands in, runs nothing
}

} // namespace
