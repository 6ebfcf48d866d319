// The search dialog in a terminal smaller than it: 80 by 24 cells, where it
// needs 86 by 30. The view pans to the control with the focus, a marker at
// each edge tells that more lies beyond it, a click lands on what the
// screen shows there, and a terminal grown large enough shows the dialog
// whole again.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

constexpr int SMALL_COLUMNS = 80;
constexpr int SMALL_ROWS = 24;
constexpr int FILES = 30;

// The files' names, as the list shows them.
std::string file_name(int k) { return "C:\\file" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt"; }

// Keys from the file-name entry, where the focus starts.
const std::vector<std::string> TO_LIST(9, "Tab");
const std::vector<std::string> TO_SEARCH(10, "Tab");

std::vector<std::string> then(std::vector<std::string> keys, const std::vector<std::string> &more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The markers stand in the middle of the edges.
Cell top_mark(const TmuxPane &pane) { return Cell{0, pane.columns() / 2}; }
Cell bottom_mark(const TmuxPane &pane) { return Cell{pane.rows() - 1, pane.columns() / 2}; }
Cell left_mark(const TmuxPane &pane) { return Cell{pane.rows() / 2, 0}; }
Cell right_mark(const TmuxPane &pane) { return Cell{pane.rows() / 2, pane.columns() - 1}; }

class SmallTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        // Alike but for their names, so the list's order is theirs: the
        // lines sort by their text, from the last name down.
        for (int k = 1; k <= FILES; ++k) {
            const std::string name = "home/" + file_name(k).substr(3);
            program.tree().file(name, "x");
            program.tree().touch(name, 2001, 1, 1, 0, 0, 0);
        }
        ASSERT_TRUE(program.start());
        const std::optional<Cell> found = program.await_dialog();
        ASSERT_TRUE(found);
        dialog = *found;
    }

    TmuxPane &pane() { return program.pane(); }

    // The terminal's cursor on a text the screen shows, or just after it
    // where typing goes on: the focus is there.
    bool await_focus_on(const std::string &text)
    {
        return pane().await("the cursor on \"" + text + "\"", [&](const Screen &s) {
            const Cell cursor = pane().cursor();
            const size_t at = s.row(cursor.row).find(text);
            return cursor.row >= 0 && cursor.row < s.rows() && at != std::string::npos &&
                   static_cast<size_t>(cursor.column) >= at && static_cast<size_t>(cursor.column) <= at + text.size();
        });
    }
    // The cursor at the start of a list's line, which shows the text.
    bool await_cursor_line(const std::string &text)
    {
        return pane().await("the cursor on the line of \"" + text + "\"", [&](const Screen &s) {
            const Cell cursor = pane().cursor();
            return cursor.row >= 0 && cursor.row < s.rows() && s.row(cursor.row).find(text) != std::string::npos;
        });
    }

    bool await_search(const std::string &pattern)
    {
        pane().type(pattern);
        pane().keys({"Enter"});
        return pane().await("the search's end", [](const Screen &s) {
            return s.shows("Search Complete... " + std::to_string(FILES) + " file(s) found.");
        });
    }

    bool await_minimised()
    {
        const int bottom = pane().rows() - 1;
        return pane().await("only the title line, on the bottom row", [&](const Screen &s) {
            return s.rows_in_use() == std::vector<int>{bottom} && s.row(bottom).find("FOSSIK") != std::string::npos;
        });
    }

    TerminalProgram program{SMALL_COLUMNS, SMALL_ROWS};
    Cell dialog{};
};

TEST_F(SmallTerminal, TheDialogOpensAtItsTopLeftWithMarkersWhereItGoesOn)
{
    ASSERT_TRUE(pane().await("the markers right and below", [&](const Screen &s) {
        return s.shows_at(right_mark(pane()), ">") && s.shows_at(bottom_mark(pane()), "v");
    }));
    const Screen &screen = pane().last();
    EXPECT_EQ(dialog.row, 0) << screen.dump();
    EXPECT_EQ(dialog.column, 0) << screen.dump();
    EXPECT_FALSE(screen.shows_at(top_mark(pane()), "^")) << screen.dump();
    EXPECT_FALSE(screen.shows_at(left_mark(pane()), "<")) << screen.dump();
    pane().type("abc");
    EXPECT_TRUE(await_focus_on("abc")) << "typing goes to the file-name entry, in view";
}

// Save and Cancel take no Tab: the arrows reach them from NoClear, each
// once the one before has the focus.
struct Step {
    std::vector<std::string> keys;
    const char *focused;
};

struct ButtonCase {
    const char *name;
    std::vector<Step> steps;
};

const Step TO_NOCLEAR = {then(TO_SEARCH, {"Tab"}), "< NoClear >"};
const Step TO_SAVE = {{"Right"}, "< Save >"};

const ButtonCase BUTTON_CASES[] = {
    {"Search", {{TO_SEARCH, "<< Search >>"}}},
    {"NoClear", {TO_NOCLEAR}},
    {"Save", {TO_NOCLEAR, TO_SAVE}},
    {"Cancel", {TO_NOCLEAR, TO_SAVE, {{"Right"}, "< Cancel >"}}},
};

void PrintTo(const ButtonCase &c, std::ostream *out) { *out << c.name; }

class FocusInView : public SmallTerminal, public testing::WithParamInterface<ButtonCase> {};

TEST_P(FocusInView, TheFocusedButtonComesIntoViewWithAMarkerAbove)
{
    for (const Step &step : GetParam().steps) {
        pane().keys(step.keys);
        ASSERT_TRUE(await_focus_on(step.focused));
    }
    const Screen &screen = pane().last();
    EXPECT_TRUE(screen.shows_at(top_mark(pane()), "^")) << screen.dump();
    // The dialog's top lies above the view now.
    EXPECT_FALSE(dialog_top_left(screen).has_value()) << screen.dump();
}

INSTANTIATE_TEST_SUITE_P(Buttons, FocusInView, testing::ValuesIn(BUTTON_CASES),
                         [](const testing::TestParamInfo<ButtonCase> &info) { return info.param.name; });

TEST_F(SmallTerminal, TheFocusBackAtTheTopPansBack)
{
    pane().keys(TO_SEARCH);
    ASSERT_TRUE(await_focus_on("<< Search >>"));
    pane().keys({"Tab", "Tab"});
    pane().type("abc");
    EXPECT_TRUE(await_focus_on("abc")) << "typing goes to the file-name entry, in view";
}

// A click after the view has panned goes to the control the screen shows
// at that cell, not the one the dialog has there before panning.
enum class Clicked { Cancel, SearchSubDirs };

struct PannedClickCase {
    const char *name;
    Clicked target;
    TmuxPane::Release release;
};

const PannedClickCase PANNED_CLICK_CASES[] = {
    {"CancelMinimises", Clicked::Cancel, TmuxPane::Release::Apart},
    {"CancelMinimisesPressAndReleaseInOneRead", Clicked::Cancel, TmuxPane::Release::Together},
    {"SearchSubDirsUnchecks", Clicked::SearchSubDirs, TmuxPane::Release::Apart},
};

void PrintTo(const PannedClickCase &c, std::ostream *out) { *out << c.name; }

class ClickAfterPanning : public SmallTerminal, public testing::WithParamInterface<PannedClickCase> {};

TEST_P(ClickAfterPanning, HitsWhatTheScreenShows)
{
    const PannedClickCase &c = GetParam();
    pane().keys(TO_SEARCH);
    ASSERT_TRUE(await_focus_on("<< Search >>"));
    const Screen screen = pane().last();
    switch (c.target) {
    case Clicked::Cancel: {
        const std::optional<Cell> cancel = screen.find("Cancel");
        ASSERT_TRUE(cancel) << screen.dump();
        pane().click(*cancel, c.release);
        EXPECT_TRUE(await_minimised());
        break;
    }
    case Clicked::SearchSubDirs: {
        const std::optional<Cell> box = screen.find("[x] Search SubDirs");
        ASSERT_TRUE(box) << screen.dump();
        pane().click(Cell{box->row, box->column + 1}, c.release);
        EXPECT_TRUE(pane().await("Search SubDirs unchecked, where it was",
                                 [&](const Screen &s) { return s.shows_at(*box, "[ ] Search SubDirs"); }));
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickAfterPanning, testing::ValuesIn(PANNED_CLICK_CASES),
                         [](const testing::TestParamInfo<PannedClickCase> &info) { return info.param.name; });

TEST_F(SmallTerminal, AClickOnTheRightMarkerBringsTheMinimiseMarkerIntoReach)
{
    ASSERT_TRUE(pane().await("the right marker", [&](const Screen &s) { return s.shows_at(right_mark(pane()), ">"); }));
    ASSERT_FALSE(pane().last().shows("[_]")) << pane().last().dump();
    pane().click(right_mark(pane()));
    ASSERT_TRUE(pane().await("the minimise marker and a marker at the left", [&](const Screen &s) {
        return s.shows("[_]") && s.shows_at(left_mark(pane()), "<") && !s.shows_at(right_mark(pane()), ">");
    }));
    // The marker's release did not reach the dialog: it is still there.
    const Cell mark = *pane().last().find("[_]");
    pane().click(Cell{mark.row, mark.column + 1});
    EXPECT_TRUE(await_minimised());
}

// The list's cursor line stays in view: in a terminal where the whole list
// box fits, and in one lower than the list box itself.
class ListInView : public SmallTerminal, public testing::WithParamInterface<int> {};

TEST_P(ListInView, EndAndHomeKeepTheCursorLineInView)
{
    const int rows = GetParam();
    ASSERT_TRUE(await_search("C:*.txt"));
    if (rows != pane().rows()) pane().resize(SMALL_COLUMNS, rows);
    pane().keys(TO_LIST);
    // The list's cursor line is where the search left it; the list has the
    // focus when the cursor stands in the list's first column.
    const int list_column = control_cell(LIST_BOX, dialog).column;
    ASSERT_TRUE(
        pane().await("the cursor in the list", [&](const Screen &) { return pane().cursor().column == list_column; }));
    pane().keys({"Home"});
    ASSERT_TRUE(await_cursor_line(file_name(FILES)));
    // Down past the lines the list box shows at once, so the list scrolls.
    for (int k = FILES - 1; k >= FILES - 10; --k) {
        pane().keys({"Down"});
        ASSERT_TRUE(await_cursor_line(file_name(k)));
    }
    pane().keys({"End"});
    ASSERT_TRUE(await_cursor_line(file_name(1)));
    pane().keys({"Home"});
    EXPECT_TRUE(await_cursor_line(file_name(FILES)));
}

INSTANTIATE_TEST_SUITE_P(Heights, ListInView, testing::Values(SMALL_ROWS, 5),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "Rows"; });

TEST_F(SmallTerminal, ALargerTerminalShowsTheWholeDialogAndASmallerOnePansAgain)
{
    pane().keys(TO_SEARCH);
    ASSERT_TRUE(await_focus_on("<< Search >>"));
    pane().resize(TmuxPane::COLUMNS, TmuxPane::ROWS);
    ASSERT_TRUE(pane().await("the whole dialog", [&](const Screen &s) {
        const std::optional<Cell> top = dialog_top_left(s);
        return top && s.shows("[_]") && shows_in(s, control(2), *top, shown_text(control(2)));
    }));
    const Screen &screen = pane().last();
    const Cell top = *dialog_top_left(screen);
    for (const Control &c : SEARCH_DIALOG) {
        if (c.kind == Kind::Entry) continue;
        EXPECT_TRUE(shows_in(screen, c, top, shown_text(c, checked_at_start(c))))
            << "control " << c.id << " \"" << c.text << "\" in its place\n"
            << screen.dump();
    }
    const std::pair<Cell, const char *> marks[] = {
        {top_mark(pane()), "^"}, {bottom_mark(pane()), "v"}, {left_mark(pane()), "<"}, {right_mark(pane()), ">"}};
    for (const auto &[cell, sign] : marks)
        EXPECT_FALSE(screen.shows_at(cell, sign)) << "no marker " << sign << "\n" << screen.dump();
    EXPECT_TRUE(await_focus_on("<< Search >>"));

    // The pane shows its old rows cut until the program has drawn again.
    pane().resize(SMALL_COLUMNS, SMALL_ROWS);
    ASSERT_TRUE(pane().await("the markers above and right", [&](const Screen &s) {
        return s.shows_at(top_mark(pane()), "^") && s.shows_at(right_mark(pane()), ">");
    }));
    EXPECT_TRUE(await_focus_on("<< Search >>"));
}

} // namespace
