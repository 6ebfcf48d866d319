// The terminal is as the shell left it once the program has ended, whether
// it was closed from its system menu or killed by a signal: the normal
// screen back, no mouse reporting, the cursor shown, and the line discipline
// cooked with echo.

#include <signal.h>

#include <sstream>

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

void close_from_system_menu(TerminalProgram &program, Cell dialog)
{
    // The middle of the system-menu marker "[-]" at the title line's left.
    program.pane().click(Cell{dialog.row, dialog.column + 1});
    ASSERT_TRUE(program.pane().await("the system menu", [](const Screen &s) { return s.shows("Close"); }));
    program.pane().click(*program.pane().last().find("Close"));
}

void signal_program(TerminalProgram &program, int signal)
{
    ASSERT_GT(program.pid(), 0);
    ASSERT_EQ(kill(program.pid(), signal), 0);
}

struct EndCase {
    const char *name;
    void (*end)(TerminalProgram &, Cell);
    const char *status; // as the shell reports it: 128 and the signal for a kill
};

const EndCase END_CASES[] = {
    {"ClosedFromTheSystemMenu", close_from_system_menu, "0"},
    {"KilledWithSigterm", [](TerminalProgram &p, Cell) { signal_program(p, SIGTERM); }, "143"},
    {"InterruptedWithSigint", [](TerminalProgram &p, Cell) { signal_program(p, SIGINT); }, "130"},
};

void PrintTo(const EndCase &c, std::ostream *out) { *out << c.name; }

// What the program may change in the terminal, and how it was before.
const std::pair<const char *, const char *> TERMINAL_MODES[] = {
    {"#{alternate_on}", "0"},      {"#{cursor_flag}", "1"},         {"#{mouse_any_flag}", "0"},
    {"#{mouse_button_flag}", "0"}, {"#{mouse_standard_flag}", "0"}, {"#{mouse_sgr_flag}", "0"},
    {"#{keypad_flag}", "0"},       {"#{keypad_cursor_flag}", "0"},
};

class TerminalRestore : public testing::TestWithParam<EndCase> {};

TEST_P(TerminalRestore, TheShellGetsItsTerminalBack)
{
    TerminalProgram program;
    ASSERT_TRUE(program.start());
    const std::optional<Cell> dialog = program.await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(program.pane().await("the whole dialog", [](const Screen &s) { return s.shows("Cancel"); }));

    GetParam().end(program, *dialog);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.await_end());
    ASSERT_TRUE(program.pane().await("stty's settings", [](const Screen &s) { return s.shows("icanon"); }));
    const Screen screen = program.pane().last();
    const int ended = screen.find(ENDED)->row;
    EXPECT_EQ(screen.row(ended), std::string(ENDED) + GetParam().status) << screen.dump();
    EXPECT_FALSE(screen.shows("Filename to Search For:")) << "the dialog stayed on the screen\n" << screen.dump();
    for (const auto &[format, before] : TERMINAL_MODES)
        EXPECT_EQ(program.pane().query(format), before) << format;

    std::string settings;
    for (int r = ended + 1; r < screen.rows(); ++r)
        settings.append(" ").append(screen.row(r));
    std::istringstream in(settings + " ");
    bool icanon = false, echo = false;
    for (std::string word; in >> word;) {
        icanon = icanon || word == "icanon";
        echo = echo || word == "echo";
        EXPECT_NE(word, "-icanon") << settings;
        EXPECT_NE(word, "-echo") << settings;
    }
    EXPECT_TRUE(icanon && echo) << settings;
}

INSTANTIATE_TEST_SUITE_P(Ends, TerminalRestore, testing::ValuesIn(END_CASES),
                         [](const testing::TestParamInfo<EndCase> &info) { return info.param.name; });

// An exception that nothing catches is a fault, and ends the program as
// one (abort, 134); but the terminal is handed back before the run time
// says what it was, so that its words stand on the shell's screen and not
// on the dialog's, which leaving the terminal's alternate screen wipes.
TEST(TerminalRestoreAfterAFault, AnUncaughtExceptionIsReportedOnTheShellsScreen)
{
    TerminalProgram program;
    ASSERT_TRUE(program.start({}, THROWING_PROGRAM));
    ASSERT_TRUE(program.pane().await("the window", [](const Screen &s) { return s.shows("Throws at a key"); }));
    program.pane().type("x");
    ASSERT_TRUE(program.await_end());
    ASSERT_TRUE(program.pane().await("stty's settings", [](const Screen &s) { return s.shows("icanon"); }));
    const Screen screen = program.pane().last();
    EXPECT_EQ(screen.row(screen.find(ENDED)->row), std::string(ENDED) + "134") << screen.dump();
    EXPECT_TRUE(screen.shows("terminate called after throwing an instance of 'std::bad_alloc'")) << screen.dump();
    for (const auto &[format, before] : TERMINAL_MODES)
        EXPECT_EQ(program.pane().query(format), before) << format;
}

} // namespace
