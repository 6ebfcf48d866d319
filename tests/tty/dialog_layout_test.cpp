// The search dialog in a terminal of 100 by 40 cells: every label, check
// box, radio button and push button stands at the cell its template place
// gives, measured from the dialog's top-left corner.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

TEST(DialogLayout, EveryControlStandsWhereTheTemplatePutsIt)
{
    TerminalProgram program;
    ASSERT_TRUE(program.start());
    const std::optional<Cell> dialog = program.await_dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(program.pane().await(
        "the whole dialog", [&](const Screen &s) { return shows_in(s, control(2), *dialog, shown_text(control(2))); }));
    const Screen &screen = program.pane().last();
    for (const Control &c : SEARCH_DIALOG) {
        if (c.kind == Kind::Entry) continue;
        const Cell at = control_cell(c, *dialog);
        EXPECT_TRUE(shows_in(screen, c, *dialog, shown_text(c, checked_at_start(c))))
            << "control " << c.id << " \"" << c.text << "\" should read \"" << shown_text(c, checked_at_start(c))
            << "\" at row " << at.row << ", column " << at.column << "\n"
            << screen.dump();
    }
}

} // namespace
