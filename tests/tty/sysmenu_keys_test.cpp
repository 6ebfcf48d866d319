// The system menu's pull-down in a terminal takes the keyboard as it does
// on X11: the arrows and Enter choose, a mnemonic chooses its item, and
// Escape closes the pull-down without reaching the dialog. Alt+Space opens
// it (Shift+Escape reaches a program as a bare Escape); its Move and Size
// move and size the dialog inside the terminal, a cell a key, until Enter
// keeps it or Escape puts it back.

#include <gtest/gtest.h>

#include "dialog_template.h"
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

// The pull-down's lines: Help (disabled), About, a separator, Restore
// (disabled while the dialog is open), Move, Size, Minimize, Maximize,
// Close; its cursor starts on About.
const KeysCase KEYS_CASES[] = {
    {"EscapeClosesItAndTheDialogStays", {"Escape"}, "the dialog without the pull-down", dialog_open},
    {"AMnemonicChoosesItsItem", {"a"}, "the About box", about_box},
    {"TheArrowsAndEnterChoose", {"Down", "Down", "Down", "Enter"}, "the minimised dialog", minimised},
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

// Where the dialog's title line begins and where its minimise marker is:
// its top-left corner and its right edge.
struct Edges {
    Cell top_left;
    int minimize_column;
    bool operator==(const Edges &o) const
    {
        return top_left.row == o.top_left.row && top_left.column == o.top_left.column &&
               minimize_column == o.minimize_column;
    }
};

std::optional<Edges> edges_of(const Screen &s)
{
    std::optional<Cell> top_left = dialog_top_left(s);
    if (!top_left) return std::nullopt;
    const size_t marker = s.row(top_left->row).rfind("[_]");
    if (marker == std::string::npos) return std::nullopt;
    return Edges{*top_left, static_cast<int>(Screen::cells_of(s.row(top_left->row).substr(0, marker)))};
}

std::string describe(const std::optional<Edges> &e)
{
    if (!e) return "no dialog";
    return "title at row " + std::to_string(e->top_left.row) + " column " + std::to_string(e->top_left.column) +
           ", [_] at column " + std::to_string(e->minimize_column);
}

// Keys after the menu opened with Alt+Space, and where the dialog stands
// then, as a change of its top-left corner and of its width in cells.
struct Step {
    std::vector<std::string> keys;
    int rows, columns, wider;
};

struct TrackCase {
    const char *name;
    std::vector<Step> steps;
};

void PrintTo(const TrackCase &c, std::ostream *out) { *out << c.name; }

const TrackCase TRACK_CASES[] = {
    {"MoveAndEnterKeeps", {{{"m", "Right", "Right", "Up"}, -1, 2, 0}, {{"Enter", "Down"}, -1, 2, 0}}},
    {"EscapeUndoesTheMove", {{{"m", "Left", "Down", "Down"}, 2, -1, 0}, {{"Escape"}, 0, 0, 0}}},
    {"SizeByTheRightEdge", {{{"s", "Right", "Right", "Right", "Left"}, 0, 0, 2}, {{"Enter"}, 0, 0, 2}}},
    {"SizeByTheLeftEdgeAndEscapeUndoesIt", {{{"s", "Left"}, 0, -1, 1}, {{"Escape"}, 0, 0, 0}}},
};

class SystemMenuTracking : public testing::TestWithParam<TrackCase> {};

TEST_P(SystemMenuTracking, MovesAndSizesTheDialogInTheTerminal)
{
    TerminalProgram program;
    TmuxPane &pane = program.pane();
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.await_dialog());
    ASSERT_TRUE(pane.await("the whole dialog", [](const Screen &s) { return s.shows("Cancel"); }));
    const std::optional<Edges> start = edges_of(pane.last());
    ASSERT_TRUE(start) << pane.last().dump();
    pane.keys({"M-Space"});
    ASSERT_TRUE(pane.await("the system menu", [](const Screen &s) { return s.shows("Close"); }));
    for (const Step &step : GetParam().steps) {
        pane.keys(step.keys);
        const Edges wanted{Cell{start->top_left.row + step.rows, start->top_left.column + step.columns},
                           start->minimize_column + step.columns + step.wider};
        std::optional<Edges> now;
        EXPECT_TRUE(pane.await(describe(wanted), [&](const Screen &s) {
            now = edges_of(s);
            return now == wanted && !s.shows("Close");
        })) << describe(now);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, SystemMenuTracking, testing::ValuesIn(TRACK_CASES),
                         [](const testing::TestParamInfo<TrackCase> &info) { return info.param.name; });

} // namespace
