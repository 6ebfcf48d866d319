// Edition 4.21's search dialog in a terminal of 100 by 40 cells: every
// label, radio button and push button stands at the cell its template place
// gives, measured from the dialog's top-left corner, and there are no
// Search Options.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

// The entry fields sit where 4.30 has its options row, and the double-click
// group is the template's last control.
constexpr Control SEARCH_DIALOG_421[] = {
    {50, Kind::Label, "Filename to Search For:", 10, 190, 120, 8},
    {50, Kind::Label, "Text to Search For (if any):", 138, 190, 130, 8},
    {60, Kind::Label, "Double-click on any files found to perform Action.", 10, 127, 282, 8},
    {50, Kind::Label, "Files Found:", 11, 114, 252, 8},
    {202, Kind::Radio, "Browse", 14, 144, 55, 10},
    {201, Kind::Radio, "Edit", 79, 144, 55, 10},
    {200, Kind::Radio, "Execute", 138, 144, 55, 10},
    {203, Kind::Radio, "Command", 206, 144, 55, 10},
    {1, Kind::PushButton, "Search", 21, 30, 45, 12},
    {4, Kind::PushButton, "NoClear", 104, 30, 45, 12},
    {5, Kind::PushButton, "Save", 185, 30, 45, 12},
    {2, Kind::PushButton, "Cancel", 266, 30, 45, 12},
    {50, Kind::GroupBox, "Action on Double-Click", 11, 142, 259, 22},
};

TEST(Edition421Layout, EveryControlStandsWhereTheTemplatePutsItAndThereAreNoSearchOptions)
{
    TerminalProgram program;
    ASSERT_TRUE(program.start({}, FOSSIK421));
    const std::optional<Cell> dialog = program.await_dialog();
    ASSERT_TRUE(dialog);
    const Control &cancel = SEARCH_DIALOG_421[11];
    ASSERT_TRUE(program.pane().await(
        "the whole dialog", [&](const Screen &s) { return shows_in(s, cancel, *dialog, shown_text(cancel)); }));
    const Screen &screen = program.pane().last();
    for (const Control &c : SEARCH_DIALOG_421) {
        const Cell at = control_cell(c, *dialog);
        EXPECT_TRUE(shows_in(screen, c, *dialog, shown_text(c, checked_at_start(c))))
            << "control " << c.id << " \"" << c.text << "\" should read \"" << shown_text(c, checked_at_start(c))
            << "\" at row " << at.row << ", column " << at.column << "\n"
            << screen.dump();
    }
    for (const char *absent : {"Search Options", "Search SubDirs", "Display Found Text", "Ignore Case"})
        EXPECT_FALSE(screen.shows(absent)) << absent << "\n" << screen.dump();
}

} // namespace
