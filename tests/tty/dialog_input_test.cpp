// The search dialog in a terminal, driven from the keyboard: a search typed
// in lists its files, Tab and Shift-Tab move the focus in template order,
// Home and End move in an entry, Escape minimises to the title line and a
// key brings the dialog back, and a message box comes up over the dialog
// and goes with Enter.

#include <sstream>

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

const std::string NEED_A_NAME = "You must enter a filename to search for before search can begin.";

std::vector<std::string> words(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// A text as a box shows it: whole on one row or wrapped over the rows that
// follow, each row holding the next words.
bool shows_wrapped(const Screen &screen, const std::string &text)
{
    const std::vector<std::string> all = words(text);
    for (int first = 0; first < screen.rows(); ++first) {
        size_t done = 0;
        for (int r = first; r < screen.rows() && done < all.size(); ++r) {
            size_t taken = 0;
            for (size_t k = all.size() - done; k > 0 && taken == 0; --k) {
                std::string part = all[done];
                for (size_t w = 1; w < k; ++w)
                    part += " " + all[done + w];
                if (screen.row(r).find(part) != std::string::npos) taken = k;
            }
            if (taken == 0) break;
            done += taken;
        }
        if (done == all.size()) return true;
    }
    return false;
}

class DialogInput : public testing::Test {
protected:
    void SetUp() override
    {
        program.tree().file("home/readme.txt", "hello world");
        program.tree().touch("home/readme.txt", 1990, 1, 23, 14, 5, 38);
        program.tree().file("home/docs/x.txt", "say hello");
        program.tree().touch("home/docs/x.txt", 2001, 1, 1, 0, 0, 0);
        ASSERT_TRUE(program.start());
        const std::optional<Cell> found = program.await_dialog();
        ASSERT_TRUE(found);
        dialog = *found;
        ASSERT_TRUE(await_whole_dialog());
    }

    TmuxPane &pane() { return program.pane(); }
    bool shows(const Screen &s, int id, bool checked = false) const
    {
        return shows_in(s, control(id), dialog, shown_text(control(id), checked));
    }
    bool await_whole_dialog()
    {
        return pane().await("the whole dialog", [&](const Screen &s) {
            return shows(s, 1) && shows(s, 2) && shows_in(s, control(60), dialog, control(60).text);
        });
    }
    bool await_in_entry(int id, const std::string &text)
    {
        return pane().await("\"" + text + "\" in entry " + std::to_string(id),
                            [&](const Screen &s) { return shows_in(s, control(id), dialog, text); });
    }
    bool await_message(const std::string &text)
    {
        return pane().await("the message \"" + text + "\"", [&](const Screen &s) {
            return shows_wrapped(s, text) && s.shows("FOSSIK Notice") && s.shows("OK");
        });
    }

    TerminalProgram program;
    Cell dialog{};
};

TEST_F(DialogInput, ALocationTypedInAndEnterListTheFilesInTheListBox)
{
    pane().type("C:*.txt");
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().await("the search's end", [&](const Screen &s) {
        return shows_in(s, control(60), dialog, "Search Complete... 2 file(s) found.");
    }));
    const Screen &screen = pane().last();
    const std::optional<Cell> first = screen.find("90/01/23  14:05:38  11        C:\\readme.txt");
    const std::optional<Cell> second = screen.find("01/01/01  00:00:00  9         C:\\docs\\x.txt");
    ASSERT_TRUE(first && second) << screen.dump();
    const Cell list = control_cell(LIST_BOX, dialog);
    EXPECT_GE(first->row, list.row) << screen.dump();
    EXPECT_LT(first->row, list.row + LIST_BOX.cy / 8) << screen.dump();
    EXPECT_GE(first->column, list.column) << screen.dump();
    // Sorted descending by text: the 1990 line comes first, the next line right below it.
    EXPECT_EQ(second->row, first->row + 1) << screen.dump();
    EXPECT_EQ(second->column, first->column) << screen.dump();
}

TEST_F(DialogInput, EscapeMinimisesToTheTitleLineAtTheBottomAndAKeyBringsTheDialogBack)
{
    pane().keys({"Escape"});
    const int bottom = TmuxPane::ROWS - 1;
    ASSERT_TRUE(pane().await("only the title line, on the bottom row", [&](const Screen &s) {
        return s.rows_in_use() == std::vector<int>{bottom} && s.row(bottom).find("FOSSIK") != std::string::npos;
    }));
    pane().keys({"Left"});
    ASSERT_TRUE(pane().await("the dialog back where it was", [&](const Screen &s) {
        return dialog_top_left(s).has_value() && dialog_top_left(s)->row == dialog.row &&
               dialog_top_left(s)->column == dialog.column && shows(s, 1) && shows(s, 2);
    }));
}

TEST_F(DialogInput, AMessageBoxComesUpOverTheDialogAndGoesWithEnter)
{
    // Enter in the empty file-name entry presses Search, the default button.
    pane().keys({"Enter"});
    ASSERT_TRUE(await_message(NEED_A_NAME));
    pane().keys({"Enter"});
    ASSERT_TRUE(pane().await("the dialog without the message", [&](const Screen &s) {
        return !s.shows("You must enter") && !s.shows("FOSSIK Notice") && shows(s, 1) && shows(s, 2) &&
               shows(s, 210, true) && shows(s, 202, true);
    }));
    // The focus is back in the file-name entry.
    pane().type("abc");
    EXPECT_TRUE(await_in_entry(100, "abc"));
}

// Home and End as a multiplexer sends them, whatever the terminal's
// description names: once they minimised the dialog, taken for Escape.
struct LineKeyCase {
    const char *name;
    std::vector<std::string> keys;
    const char *shown;
};

const LineKeyCase LINE_KEY_CASES[] = {
    {"HomeToTheStart", {"Home"}, "Xabc"},
    {"EndBackToTheEnd", {"Home", "End"}, "abcX"},
};

void PrintTo(const LineKeyCase &c, std::ostream *out) { *out << c.name; }

class LineKeys : public DialogInput, public testing::WithParamInterface<LineKeyCase> {};

TEST_P(LineKeys, MoveTheTypingPositionInTheEntry)
{
    const LineKeyCase &c = GetParam();
    pane().type("abc");
    ASSERT_TRUE(await_in_entry(100, "abc"));
    pane().keys(c.keys);
    pane().type("X");
    EXPECT_TRUE(await_in_entry(100, c.shown));
}

INSTANTIATE_TEST_SUITE_P(Keys, LineKeys, testing::ValuesIn(LINE_KEY_CASES),
                         [](const testing::TestParamInfo<LineKeyCase> &info) { return info.param.name; });

// Focus moves: after the keys, the control shows that it has the focus by
// what the next key does there.
struct FocusCase {
    const char *name;
    std::vector<std::string> keys;
    int lands_on;
};

const FocusCase FOCUS_CASES[] = {
    {"TabToTheTextEntry", {"Tab"}, 101},
    {"TabToSearchSubDirs", {"Tab", "Tab"}, 210},
    {"TabToDisplayFoundText", {"Tab", "Tab", "Tab"}, 211},
    {"TabToIgnoreCase", {"Tab", "Tab", "Tab", "Tab"}, 212},
    {"TabToEdit", std::vector<std::string>(6, "Tab"), 201},
    {"TabToCommand", std::vector<std::string>(8, "Tab"), 203},
    {"TabPastTheListToSearch", std::vector<std::string>(10, "Tab"), 1},
    {"TabPastSaveAndCancelBackToTheFileEntry", std::vector<std::string>(12, "Tab"), 100},
    {"ShiftTabBackOverNoClearToSearch", {"BTab", "BTab"}, 1},
    {"ShiftTabUndoesATab", {"Tab", "Tab", "BTab"}, 101},
};

void PrintTo(const FocusCase &c, std::ostream *out) { *out << c.name; }

class FocusOrder : public DialogInput, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusOrder, TheNextKeyActsOnTheControlReached)
{
    const FocusCase &c = GetParam();
    pane().keys(c.keys);
    const Control &target = control(c.lands_on);
    switch (target.kind) {
    case Kind::Entry:
        pane().type("abc");
        EXPECT_TRUE(await_in_entry(c.lands_on, "abc"));
        break;
    case Kind::CheckBox: {
        // Search SubDirs and Ignore Case start checked, Display Found Text not.
        const bool was = c.lands_on != 211;
        pane().keys({"Space"});
        EXPECT_TRUE(pane().await("control " + std::to_string(c.lands_on) + " toggled",
                                 [&](const Screen &s) { return shows(s, c.lands_on, !was); }));
        break;
    }
    case Kind::Radio:
        pane().keys({"Space"});
        EXPECT_TRUE(pane().await("radio button " + std::to_string(c.lands_on) + " chosen instead of Browse",
                                 [&](const Screen &s) { return shows(s, c.lands_on, true) && shows(s, 202, false); }));
        break;
    case Kind::PushButton:
        pane().keys({"Space"});
        EXPECT_TRUE(await_message(NEED_A_NAME));
        break;
    default:
        FAIL() << "no way to see the focus on control " << c.lands_on;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusOrder, testing::ValuesIn(FOCUS_CASES),
                         [](const testing::TestParamInfo<FocusCase> &info) { return info.param.name; });

} // namespace
