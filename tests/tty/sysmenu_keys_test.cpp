// The system menu's pull-down in a terminal takes the keyboard as it does
// on X11: the arrows and Enter choose, a mnemonic chooses its item, and
// Escape closes the pull-down without reaching the dialog.

#include <gtest/gtest.h>

#include "terminal_program.h"

namespace {

struct KeysCase {
    const char *name;
    std::vector<std::string> keys;
    const char *what; // what the screen shows then
    bool (*shows)(const Screen &screen, Cell dialog);
};

bool dialog_open(const Screen &s, Cell dialog)
{
    return !s.shows("Close") && s.shows("Cancel") && s.shows_at(dialog, "[-]");
}

bool about_box(const Screen &s, Cell)
{
    return !s.shows("Close") && s.shows("FOSSIK Notice") && s.shows("FOSSIK v4.30");
}

bool minimised(const Screen &s, Cell)
{
    const int bottom = TmuxPane::ROWS - 1;
    return s.rows_in_use() == std::vector<int>{bottom} && s.row(bottom).find("FOSSIK") != std::string::npos;
}

// The pull-down's lines: Help (disabled), About, a separator, Restore,
// Move, Size, Minimize, Close; its cursor starts on About.
const KeysCase KEYS_CASES[] = {
    {"EscapeClosesItAndTheDialogStays", {"Escape"}, "the dialog without the pull-down", dialog_open},
    {"AMnemonicChoosesItsItem", {"a"}, "the About box", about_box},
    {"TheArrowsAndEnterChoose", {"Down", "Down", "Down", "Down", "Enter"}, "the minimised dialog", minimised},
};

void PrintTo(const KeysCase &c, std::ostream *out) { *out << c.name; }

class SystemMenuKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(SystemMenuKeys, Choose)
{
    const KeysCase &c = GetParam();
    TerminalProgram program;
    TmuxPane &pane = program.pane();
    ASSERT_TRUE(program.start());
    const std::optional<Cell> found = program.await_dialog();
    ASSERT_TRUE(found);
    const Cell dialog = *found;
    ASSERT_TRUE(pane.await("the whole dialog", [](const Screen &s) { return s.shows("Cancel"); }));
    pane.click(Cell{dialog.row, dialog.column + 1});
    ASSERT_TRUE(pane.await("the system menu", [](const Screen &s) { return s.shows("Close"); }));
    pane.keys(c.keys);
    EXPECT_TRUE(pane.await(c.what, [&](const Screen &s) { return c.shows(s, dialog); }));
}

INSTANTIATE_TEST_SUITE_P(Keys, SystemMenuKeys, testing::ValuesIn(KEYS_CASES),
                         [](const testing::TestParamInfo<KeysCase> &info) { return info.param.name; });

} // namespace
