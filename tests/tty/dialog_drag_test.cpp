// A found file dragged with the right button in a terminal: no other
// program's windows are there, so a release beyond the dialog lands on the
// desktop and gets the refusal message; over the dialog it ends silently.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

const char REFUSAL[] = "does not respond to FOSSIK's";

// A spot of the dialog right of the option boxes, where no control is.
constexpr Control EMPTY_SPOT = {0, Kind::Label, "", 300, 150, 4, 8};

enum class Where { Outside, OverTheDialog, OverAButton };

struct DragCase {
    const char *name;
    Where where;
    bool refused; // the message shows
};

const DragCase DRAG_CASES[] = {
    {"OutsideTheDialog", Where::Outside, true},
    {"OverTheDialogItself", Where::OverTheDialog, false},
    {"OverAButton", Where::OverAButton, false},
};

void PrintTo(const DragCase &c, std::ostream *out) { *out << c.name; }

class DialogDrag : public testing::TestWithParam<DragCase> {};

TEST_P(DialogDrag, FromAListLine)
{
    const DragCase &c = GetParam();
    TerminalProgram program;
    program.tree().file("home/docs/a note.txt", "x");
    ASSERT_TRUE(program.start());
    const std::optional<Cell> dialog = program.await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_GT(dialog->row, 0) << "no room above the dialog";
    TmuxPane &pane = program.pane();
    pane.type("C:*.txt");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.await("the search's end", [&](const Screen &s) {
        return shows_in(s, control(60), *dialog, "Search Complete... 1 file(s) found.");
    }));
    const Cell list = control_cell(LIST_BOX, *dialog);
    const Cell line{list.row, list.column + 4};
    pane.click(line);
    Cell to{0, 0};
    if (c.where == Where::OverTheDialog) to = control_cell(EMPTY_SPOT, *dialog);
    if (c.where == Where::OverAButton) {
        const Cell search = control_cell(control(1), *dialog);
        to = Cell{search.row, search.column + 3};
    }
    pane.drag_right(line, to);
    if (c.refused) {
        EXPECT_TRUE(pane.await("the refusal message", [](const Screen &s) { return s.shows(REFUSAL); }));
        return;
    }
    // A message box would take the click; the check box changes only
    // when none is open.
    const Control &subdirs = control(210);
    pane.click(control_cell(subdirs, *dialog));
    EXPECT_TRUE(pane.await("Search SubDirs unchecked",
                           [&](const Screen &s) { return shows_in(s, subdirs, *dialog, shown_text(subdirs, false)); }));
    EXPECT_FALSE(pane.last().shows(REFUSAL)) << pane.last().dump();
}

INSTANTIATE_TEST_SUITE_P(RightButton, DialogDrag, testing::ValuesIn(DRAG_CASES),
                         [](const testing::TestParamInfo<DragCase> &info) { return info.param.name; });

} // namespace
