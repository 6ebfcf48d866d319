// The File Command's commands in a terminal. What they print, on either
// stream, is kept and shown in the Command Output window once the last has
// run, and never lands on the dialog, whatever it does to a terminal; the
// commands have no terminal, and standard input on /dev/null, so one that
// reads ends at once. With the window closed, or with no output and so no
// window, the dialog shows exactly as it did before.

#include <gtest/gtest.h>

#include "found_file.h"
#include "terminal_program.h"

namespace {

const char OUTPUT_TITLE[] = "Command Output";

struct CommandCase {
    const char *name;
    const char *typed;
    std::vector<std::string> shown; // the window's lines; none: no window opens
};

const CommandCase COMMAND_CASES[] = {
    {"PrintsOnStandardOutput", "basename @", {"found.txt"}},
    {"PrintsOnStandardError", "echo first; basename @ >&2", {"first", "found.txt"}},
    // The terminal's own clear, and an erase written by hand: text in the
    // window, the screen untouched.
    {"ClearsTheScreen", "clear; basename @", {"?[H?[2J?[3Jfound.txt"}},
    {"WritesAnEraseSequence", "printf '\\033[2J'; basename @", {"?[2Jfound.txt"}},
    {"WritesToTheTerminalDevice",
     "(echo stray >/dev/tty) 2>/dev/null || echo no terminal; basename @",
     {"no terminal", "found.txt"}},
    {"ReadsALine", "read line || echo nothing to read; basename @", {"nothing to read", "found.txt"}},
    {"CopiesItsInputAndPrintsNothing", "cat; : @", {}},
};

void PrintTo(const CommandCase &c, std::ostream *out) { *out << c.name; }

// The window's list lines, from the row below its title line, each followed
// by blanks.
bool window_shows(const Screen &s, const std::vector<std::string> &lines)
{
    const std::optional<Cell> title = s.find(OUTPUT_TITLE);
    if (!title) return false;
    const int left = s.indent(title->row);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Cell at{title->row + 1 + static_cast<int>(i), left + 2};
        if (!s.shows_at(at, lines[i] + " ")) return false;
    }
    return true;
}

class CommandInTerminal : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandInTerminal, ItsOutputShowsInTheWindowAndTheDialogComesBackWhole)
{
    const CommandCase &c = GetParam();
    TerminalProgram program;
    program.tree().file("home/f/found.txt", "x");
    ASSERT_TRUE(select_found_file(program, "C:\\f\\*.txt", Action::Command));
    TmuxPane &pane = program.pane();
    const Screen before = pane.capture();

    pane.keys({"Enter"});
    ASSERT_TRUE(pane.await("the File Command dialog", [](const Screen &s) { return s.shows("File Command"); }));
    pane.type(c.typed);
    pane.keys({"Enter"});
    if (!c.shown.empty()) {
        ASSERT_TRUE(pane.await("the command's output in its window",
                               [&](const Screen &s) { return window_shows(s, c.shown); }));
        EXPECT_FALSE(pane.last().shows("stray")) << pane.last().dump();
        // Enter in the window's list is its OK.
        pane.keys({"Enter"});
    }
    EXPECT_TRUE(pane.await("the dialog as it was before the command",
                           [&](const Screen &s) { return s.dump() == before.dump(); }))
        << "before:\n"
        << before.dump();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandInTerminal, testing::ValuesIn(COMMAND_CASES),
                         [](const testing::TestParamInfo<CommandCase> &info) { return info.param.name; });

} // namespace
