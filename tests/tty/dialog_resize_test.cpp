// The search dialog sized with the mouse in a terminal larger than it, by
// its frame's bottom-right corner: dragged down, the list shows more lines,
// the controls above it keep their rows under the title line and the push
// buttons go down with the bottom edge; dragged far up and left, the dialog
// stops where every control still shows and the list three lines. A
// terminal's column is 4 x-units and its row 8 y-units, so the template's
// sizes are the terminal's.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

constexpr int COLUMNS = 110;
constexpr int ROWS = 60;
constexpr int FILES = 30;
constexpr int DIALOG_CX = 338;
// The frame's border on each side, in units.
constexpr int BORDER = 2;
constexpr int LEAST_LINES = 3;

// The size of the dialog's client area, in units.
struct ClientSize {
    int cx, cy;
};

// The frame's cells: its title line, then the client area and the bottom
// border; the left border's column, then the client area and the right
// border.
int frame_rows(ClientSize client) { return 1 + (client.cy + BORDER + 7) / 8; }
int frame_cols(ClientSize client) { return 1 + (client.cx + BORDER + 3) / 4; }

Cell bottom_right(Cell dialog, ClientSize client)
{
    return Cell{dialog.row + frame_rows(client) - 1, dialog.column + frame_cols(client) - 1};
}

bool below_list(const Control &c) { return c.y + c.cy <= LIST_BOX.y; }

// A control where it stands in a client area taller than the template's by
// gained units: one above the list keeps its distance from the top, one
// below it from the bottom, which is where the template's would stand so
// much higher up.
Control sized(const Control &c, int gained)
{
    Control moved = c;
    if (below_list(c)) moved.y -= gained;
    return moved;
}

int list_lines_shown(const Screen &screen)
{
    int lines = 0;
    for (int r = 0; r < screen.rows(); ++r)
        if (screen.row(r).find("C:\\f") != std::string::npos) ++lines;
    return lines;
}

class DialogResize : public testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 10; k < 10 + FILES; ++k)
            program.tree().file("home/f" + std::to_string(k) + ".txt", "x");
        ASSERT_TRUE(program.start({"C:\\*.txt"}));
        ASSERT_TRUE(program.await_dialog());
        ASSERT_TRUE(program.pane().await("the search's end", [](const Screen &s) {
            return s.shows("Search Complete... " + std::to_string(FILES) + " file(s) found.");
        }));
        dialog = *dialog_top_left(program.pane().last());
    }

    // Drags the frame's corner and waits until the dialog shows a client
    // area of that size: the list's whole lines and every control, each
    // where it stands then.
    void drag_corner_to(Cell to, ClientSize expected)
    {
        program.pane().drag_left(bottom_right(dialog, ClientSize{DIALOG_CX, DIALOG_CY}), to);
        const int gained = expected.cy - DIALOG_CY;
        const int lines = (LIST_BOX.cy + gained) / 8;
        std::string missing;
        const bool shown = program.pane().await("the dialog sized", [&](const Screen &s) {
            missing.clear();
            const std::optional<Cell> now = dialog_top_left(s);
            if (!now) return false;
            if (list_lines_shown(s) != lines)
                missing += " " + std::to_string(lines) + " list lines (" + std::to_string(list_lines_shown(s)) + ")";
            for (const Control &c : SEARCH_DIALOG) {
                const std::string text = c.id == 60 ? "Search Complete" : shown_text(c, checked_at_start(c));
                if (c.kind != Kind::Entry && !shows_in(s, sized(c, gained), *now, text)) missing += " " + text + ";";
            }
            // The title line reaches across the frame, its minimise marker
            // at the right end.
            const Cell corner = bottom_right(*now, expected);
            if (!s.shows_at(Cell{now->row, corner.column - 2}, "[_]")) missing += " the title line's right end;";
            return missing.empty();
        });
        EXPECT_TRUE(shown) << "missing:" << missing << "\n" << program.pane().last().dump();
    }

    TerminalProgram program{COLUMNS, ROWS};
    Cell dialog{};
};

// The first drag adds half a row more than the pointer went: a press on the
// frame's bottom line stands for its border, in the upper half of that row,
// and the pointer's later points for the foot of theirs, so the frame then
// ends at its row's foot.
TEST_F(DialogResize, DraggedDownTheListShowsMoreLinesAndTheButtonsGoDown)
{
    const Cell corner = bottom_right(dialog, ClientSize{DIALOG_CX, DIALOG_CY});
    drag_corner_to(Cell{corner.row + 10, corner.column}, ClientSize{DIALOG_CX, DIALOG_CY + 10 * 8 + 4});
}

// The least: the list's right edge in the template (11 + 315 units) is the
// rightmost of any control, and the list gives up all but three lines of
// its 60 units.
TEST_F(DialogResize, DraggedFarUpAndLeftItStopsWhereEveryControlAndThreeLinesShow)
{
    drag_corner_to(Cell{dialog.row + 3, dialog.column + 10},
                   ClientSize{LIST_BOX.x + LIST_BOX.cx, DIALOG_CY - (LIST_BOX.cy - LEAST_LINES * 8)});
}

} // namespace
