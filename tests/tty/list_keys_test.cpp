// The found files' list in a terminal: Left and Right scroll a long path
// sideways and never leave the list, which once sent the focus on to the
// radio buttons and changed the double-click action; the scroll column's
// arrow scrolls a line.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

// Far wider than the list: its end shows only once the list has scrolled.
const std::string LONG_NAME = std::string(150, 'n') + "-END.txt";

TEST(ListKeys, RightScrollsALongPathIntoViewAndTheRadioButtonsStayAsTheyWere)
{
    TerminalProgram program;
    program.tree().file("home/" + LONG_NAME, "x");
    ASSERT_TRUE(program.start());
    const std::optional<Cell> dialog = program.await_dialog();
    ASSERT_TRUE(dialog);
    TmuxPane &pane = program.pane();
    auto shows = [&](const Screen &s, int id, bool checked) {
        return shows_in(s, control(id), *dialog, shown_text(control(id), checked));
    };
    pane.type("C:*.txt");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.await("the search's end", [&](const Screen &s) {
        return shows_in(s, control(60), *dialog, "Search Complete... 1 file(s) found.");
    }));
    ASSERT_FALSE(pane.last().shows("-END.txt")) << "the path's end shows before any scrolling:\n" << pane.last().dump();
    // From the file-name entry to the list, then far to the right.
    pane.keys(std::vector<std::string>(9, "Tab"));
    pane.keys(std::vector<std::string>(LONG_NAME.size(), "Right"));
    ASSERT_TRUE(pane.await("the path's end in the list", [&](const Screen &s) {
        const std::optional<Cell> end = s.find("nnnn-END.txt");
        const Cell list = control_cell(LIST_BOX, *dialog);
        return end && end->row == list.row && end->column >= list.column;
    })) << pane.last().dump();
    const Screen &screen = pane.last();
    EXPECT_TRUE(shows(screen, 202, true)) << screen.dump();
    for (int id : {200, 201, 203})
        EXPECT_TRUE(shows(screen, id, false)) << "radio button " << id << "\n" << screen.dump();
    // Left goes back: the dates at the line's start show again.
    pane.keys(std::vector<std::string>(LONG_NAME.size() + 40, "Left"));
    EXPECT_TRUE(pane.await("the line's start in the list", [&](const Screen &s) {
        const std::optional<Cell> start = s.find("  1         C:\\nnnn");
        return start && start->row == control_cell(LIST_BOX, *dialog).row;
    })) << pane.last().dump();
    EXPECT_TRUE(shows(pane.last(), 202, true)) << pane.last().dump();
}

// The list shows 7 of the 12 lines; a click on the scroll column's bottom
// cell, its down arrow, moves the lines up by one.
TEST(ListKeys, TheScrollColumnsDownArrowScrollsALine)
{
    TerminalProgram program;
    for (int k = 0; k < 12; ++k) {
        const std::string name = "home/f" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt";
        program.tree().file(name, "x");
        program.tree().touch(name, 2001, 1, 1, 0, 0, 0);
    }
    ASSERT_TRUE(program.start());
    const std::optional<Cell> dialog = program.await_dialog();
    ASSERT_TRUE(dialog);
    TmuxPane &pane = program.pane();
    pane.type("C:*.txt");
    pane.keys({"Enter"});
    const Cell list = control_cell(LIST_BOX, *dialog);
    const int rows = LIST_BOX.cy / 8;
    auto first_line_is = [&](const Screen &s, const std::string &name) {
        const std::optional<Cell> at = s.find("C:\\" + name);
        return at && at->row == list.row;
    };
    ASSERT_TRUE(pane.await("the first file at the top", [&](const Screen &s) { return first_line_is(s, "f11.txt"); }));
    // The scroll column is the first cell in use after the line's text.
    const std::string bottom = pane.last().row(list.row + rows - 1);
    const size_t column = bottom.find_first_not_of(' ', bottom.find(".txt") + 4);
    ASSERT_NE(column, std::string::npos) << pane.last().dump();
    pane.click(Cell{list.row + rows - 1, static_cast<int>(column)});
    EXPECT_TRUE(pane.await("the second file at the top", [&](const Screen &s) { return first_line_is(s, "f10.txt"); }))
        << pane.last().dump();
}

} // namespace
