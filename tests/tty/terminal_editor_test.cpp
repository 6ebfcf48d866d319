// Edit with a text editor and no display: the editor has the program's own
// terminal until it ends, with the terminal's ordinary modes and none of
// the dialog's; the dialog then comes back whole, on its screen and in its
// modes. A suspend (Ctrl-Z) in the editor stops the program with it, as one
// job; once the shell continues the job, the editor goes on where it was,
// and nothing of the dialog is drawn over it until it ends.

#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "found_file.h"
#include "terminal_program.h"

namespace {

// A full-screen editor as far as the terminal is concerned: a screen of its
// own, a line typed with the terminal's echo, kept beside the tree.
const char EDITOR[] = "#!/bin/sh\n"
                      "printf '\\033[?1049h\\033[2J\\033[HEDITING %s\\n' \"$1\"\n"
                      "IFS= read -r line\n"
                      "printf '%s\\n' \"$line\" > \"$HOME/../typed\"\n"
                      "printf '\\033[?1049l'\n";

const char TYPED[] = "typed words";
const char DIALOG_TEXT[] = "Filename to Search For:";

// What the dialog sets in the terminal, and the editor must find unset.
const char *const MODES[] = {"#{alternate_on}",   "#{cursor_flag}", "#{mouse_any_flag}",
                             "#{mouse_sgr_flag}", "#{keypad_flag}", "#{keypad_cursor_flag}"};

std::vector<std::string> modes(TmuxPane &pane)
{
    std::vector<std::string> values;
    for (const char *format : MODES)
        values.push_back(pane.query(format));
    return values;
}

// The process's state letter (T while stopped), from /proc.
char process_state(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name_end = stat.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= stat.size() ? '?' : stat[name_end + 2];
}

struct EditCase {
    const char *name;
    bool suspended; // Ctrl-Z in the editor, then the shell's fg
};

const EditCase EDIT_CASES[] = {
    {"EditorEnds", false},
    {"EditorSuspendedAndContinued", true},
};

void PrintTo(const EditCase &c, std::ostream *out) { *out << c.name; }

class TerminalEditor : public testing::TestWithParam<EditCase> {};

TEST_P(TerminalEditor, HasTheTerminalUntilItEndsAndTheDialogComesBackWhole)
{
    TerminalProgram program;
    const TempTree &tree = program.tree();
    tree.file("home/f/found.txt", "x");
    tree.file("editor", EDITOR);
    ASSERT_EQ(chmod(tree.host("editor").c_str(), 0755), 0);
    program.add_environment("EDITOR=" + tree.host("editor"));
    program.start_as_job();
    ASSERT_TRUE(select_found_file(program, "C:\\f\\*.txt", Action::Edit));
    TmuxPane &pane = program.pane();
    const Screen before = pane.capture();
    const std::vector<std::string> dialogModes = modes(pane);

    pane.keys({"Enter"});
    ASSERT_TRUE(pane.await("the editor", [](const Screen &s) { return s.shows("EDITING "); }));
    EXPECT_FALSE(pane.last().shows(DIALOG_TEXT)) << pane.last().dump();
    EXPECT_EQ(pane.query("#{mouse_any_flag}#{mouse_sgr_flag}#{keypad_flag}#{keypad_cursor_flag}"), "0000");
    EXPECT_EQ(pane.query("#{cursor_flag}"), "1");

    if (GetParam().suspended) {
        pane.keys({"C-z"});
        ASSERT_TRUE(program.pane().await("the job stopped", [](const Screen &s) { return s.shows(STOPPED); }));
        pane.keys({"Enter"});
        ASSERT_TRUE(
            pane.await("the job continued", [&](const Screen &) { return process_state(program.pid()) != 'T'; }));
    }
    pane.type(TYPED);
    ASSERT_TRUE(pane.await("the editor echoing what is typed", [](const Screen &s) { return s.shows(TYPED); }));
    EXPECT_FALSE(pane.last().shows(DIALOG_TEXT)) << pane.last().dump();
    pane.keys({"Enter"});

    EXPECT_TRUE(pane.await("the dialog as it was before the editor",
                           [&](const Screen &s) { return s.dump() == before.dump(); }))
        << "before:\n"
        << before.dump();
    EXPECT_EQ(modes(pane), dialogModes);
    EXPECT_EQ(tree.read("typed"), std::string(TYPED) + "\n");

    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    ASSERT_TRUE(program.await_end());
    EXPECT_FALSE(pane.last().shows(DIALOG_TEXT)) << "the dialog stayed on the shell's screen\n" << pane.last().dump();
    EXPECT_EQ(pane.query("#{alternate_on}"), "0");
}

INSTANTIATE_TEST_SUITE_P(Edits, TerminalEditor, testing::ValuesIn(EDIT_CASES),
                         [](const testing::TestParamInfo<EditCase> &info) { return info.param.name; });

} // namespace
