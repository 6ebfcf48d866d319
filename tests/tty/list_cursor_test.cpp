// The cursor line of the found files' list in a terminal: a focused list
// underlines it (in bold) and puts the terminal's cursor at its start. Right
// after a search it is the first line, however the search inserted its
// lines; it shows on a selected line too; while the wheel has scrolled it
// out of view no other line takes the mark, and the next key brings it
// back into view and moves on from it.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"
#include "underlined_rows.h"

namespace {

constexpr int FILES = 30;

std::string name_of(int k) { return "f" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt"; }

TEST(ListCursor, AFocusedListMarksItsCursorLineAfterASearchAndAfterScrollingAway)
{
    TerminalProgram program;
    // Found in name order, listed newest first: each line goes in above the
    // lines found before it, so line k names file FILES - 1 - k.
    for (int k = 0; k < FILES; ++k) {
        program.tree().file("home/" + name_of(k), "x");
        program.tree().touch("home/" + name_of(k), 2000 + k, 1, 1, 0, 0, 0);
    }
    ASSERT_TRUE(program.start());
    const std::optional<Cell> dialog = program.await_dialog();
    ASSERT_TRUE(dialog);
    TmuxPane &pane = program.pane();
    pane.type("C:*.txt");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.await("the search's end", [&](const Screen &s) {
        return shows_in(s, control(60), *dialog, "Search Complete... 30 file(s) found.");
    }));
    const Cell list = control_cell(LIST_BOX, *dialog);
    const int rows = LIST_BOX.cy / 8;
    // The list's row that is marked, or -1 for none (-2 for more than one).
    auto marked_row = [&]() {
        int marked = -1;
        for (int row : underlined_rows(pane.capture_styled())) {
            if (row < list.row || row >= list.row + rows) continue;
            marked = marked == -1 ? row - list.row : -2;
        }
        return marked;
    };
    auto top_line_is = [&](const Screen &s, int k) {
        const std::optional<Cell> at = s.find("C:\\" + name_of(FILES - 1 - k));
        return at && at->row == list.row;
    };
    auto await_mark = [&](const std::string &what, int row, int top) {
        return pane.await(what, [&](const Screen &s) {
            return top_line_is(s, top) && marked_row() == row &&
                   (row < 0 || (pane.cursor().row == list.row + row && pane.cursor().column == list.column));
        });
    };
    EXPECT_TRUE(await_mark("no mark without the focus", -1, 0));
    // From the file-name entry, where the search leaves the focus, to the list.
    pane.keys(std::vector<std::string>(9, "Tab"));
    EXPECT_TRUE(await_mark("the mark on the first line", 0, 0));
    pane.keys({"Down", "Space"});
    EXPECT_TRUE(await_mark("the mark on the second line, selected", 1, 0));
    // Four turns of three lines each take the cursor line far above the view.
    pane.wheel(Cell{list.row + 2, list.column + 5}, 4);
    EXPECT_TRUE(await_mark("the lines scrolled away from the mark", -1, 12));
    // Down brings the cursor line back to the top and moves on below it.
    pane.keys({"Down"});
    EXPECT_TRUE(await_mark("the mark back in view, a line below the top", 1, 1));
}

} // namespace
