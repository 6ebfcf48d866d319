// The search dialog by mouse: a click acts whether its press and release
// come apart or in one read, and on every cell of a title-line marker, the
// ones on the frame's border included.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

using Release = TmuxPane::Release;

enum class Target { SearchSubDirs, SystemMenuMark, MinimizeMark };

// One click to try. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct MouseCase {
    const char *name;
    Target target;
    int offset; // the cell of the target clicked, from its left
    Release release;
};

// Both title-line markers are three cells wide: offsets 0 and 2 hit the brackets, 1 the sign
// between them.
const MouseCase MOUSE_CASES[] = {
    {"CheckBoxPressAndReleaseApart", Target::SearchSubDirs, 0, Release::Apart},
    {"CheckBoxPressAndReleaseInOneRead", Target::SearchSubDirs, 0, Release::Together},
    {"SystemMenuOpenBracket", Target::SystemMenuMark, 0, Release::Apart},
    {"SystemMenuDash", Target::SystemMenuMark, 1, Release::Together},
    {"SystemMenuCloseBracketInOneRead", Target::SystemMenuMark, 2, Release::Together},
    {"MinimizeOpenBracket", Target::MinimizeMark, 0, Release::Apart},
    {"MinimizeCloseBracket", Target::MinimizeMark, 2, Release::Apart},
    {"MinimizeCloseBracketInOneRead", Target::MinimizeMark, 2, Release::Together},
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
void PrintTo(const MouseCase &c, std::ostream *out) { *out << c.name; }

class DialogMouse : public testing::TestWithParam<MouseCase> {};

TEST_P(DialogMouse, AClickActs)
{
    const MouseCase &c = GetParam();
    TerminalProgram program;
    TmuxPane &pane = program.pane();
    ASSERT_TRUE(program.start());
    const std::optional<Cell> found = program.await_dialog();
    ASSERT_TRUE(found);
    const Cell dialog = *found;
    const Control &subdirs = control(210);
    // Search SubDirs must be seen checked first, or finding it unchecked later would not prove
    // that the click did it.
    ASSERT_TRUE(pane.await("the whole dialog", [&](const Screen &s) {
        return s.shows("Cancel") && s.shows("[_]") && shows_in(s, subdirs, dialog, shown_text(subdirs, true));
    }));

    switch (c.target) {
    case Target::SearchSubDirs: {
        // With x 17, y 175 and cy 10 the box lies (226 - 175 - 10) / 8 = 5 rows below the client
        // area's top and 17 / 4 = 4 columns in, so at the dialog's row + 6 and column + 5.
        const Cell box = control_cell(subdirs, dialog);
        pane.click(Cell{box.row, box.column + c.offset}, c.release);
        EXPECT_TRUE(pane.await("Search SubDirs unchecked", [&](const Screen &s) {
            return shows_in(s, subdirs, dialog, shown_text(subdirs, false));
        }));
        break;
    }
    case Target::SystemMenuMark:
        // The offset counts from the opening bracket, so the marker has to start exactly at the
        // dialog's top-left cell.
        ASSERT_TRUE(pane.last().shows_at(dialog, "[-]")) << pane.last().dump();
        pane.click(Cell{dialog.row, dialog.column + c.offset}, c.release);
        // No control in the template reads "Close", so the text can only come from what the click
        // opened.
        EXPECT_TRUE(pane.await("the system menu", [](const Screen &s) { return s.shows("Close"); }));
        break;
    case Target::MinimizeMark: {
        // The wait above required "[_]" on the screen, so there is a cell to dereference.
        const Cell mark = *pane.last().find("[_]");
        ASSERT_EQ(mark.row, dialog.row) << pane.last().dump();
        pane.click(Cell{mark.row, mark.column + c.offset}, c.release);
        const int bottom = TmuxPane::ROWS - 1;
        EXPECT_TRUE(pane.await("only the title line, on the bottom row", [&](const Screen &s) {
            // Comparing the whole list of used rows also fails if any other row of the dialog is
            // still drawn.
            return s.rows_in_use() == std::vector<int>{bottom} && s.row(bottom).find("FOSSIK") != std::string::npos;
        }));
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, DialogMouse, testing::ValuesIn(MOUSE_CASES),
                         [](const testing::TestParamInfo<MouseCase> &info) { return info.param.name; });

} // namespace
