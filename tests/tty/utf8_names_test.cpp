// Names beyond ASCII in a terminal. In a UTF-8 locale the list shows them
// as their characters (a double-width character in two cells, a combining
// mark in its character's cell), what is no character as "?", and
// everything after them stands where the cells put it; Left and Right
// scroll the list by cells, and the entry field counts cells as it is
// typed into. In the C locale every byte beyond ASCII stays a "?" and the
// list scrolls by bytes, as it always has.

#include <gtest/gtest.h>

#include "dialog_template.h"
#include "terminal_program.h"

namespace {

const std::string UTF8 = "C.UTF-8";
const std::string BYTES = "C";

// The path column of a found file's line: date, time and size before it.
constexpr int PATH_COLUMN = 30;

struct Name {
    const char *on_disk; // under home/
    const char *utf8;    // as the list shows it in each locale, after "C:\"
    const char *bytes;
};

const Name NAMES[] = {
    {"Größe.txt", "Größe.txt", "Gr????e.txt"},
    {"änöcödé dir/x.txt", "änöcödé dir\\x.txt", "??n??c??d?? dir\\x.txt"},
    {"日本語.txt", "日本語.txt", "?????????.txt"},
    {"e\xcc\x81.txt", "e\xcc\x81.txt", "e??.txt"},
    {"\xff.txt", "?.txt", "?.txt"},
    {"tab\tname.txt", "tab?name.txt", "tab?name.txt"},
};

class Utf8Names : public testing::Test {
protected:
    // Starts the program in a locale, searches for the tree's *.txt and
    // waits for the end of the search.
    bool search(TerminalProgram &program, const std::string &lang, int files)
    {
        if (lang != UTF8) program.add_environment("LC_ALL=" + lang);
        if (!program.start()) return false;
        const std::optional<Cell> found = program.await_dialog();
        if (!found) return false;
        dialog = *found;
        program.pane().type("C:*.txt");
        program.pane().keys({"Enter"});
        const std::string complete = "Search Complete... " + std::to_string(files) + " file(s) found.";
        return program.pane().await(complete,
                                    [&](const Screen &s) { return shows_in(s, control(60), dialog, complete); });
    }
    Cell list() const { return control_cell(LIST_BOX, dialog); }

    Cell dialog{0, 0};
};

TEST_F(Utf8Names, TheListShowsNamesAsCharactersAndWhatFollowsLinesUp)
{
    for (const std::string &lang : {UTF8, BYTES}) {
        SCOPED_TRACE("LANG " + lang);
        TerminalProgram program;
        for (const Name &name : NAMES)
            program.tree().file(std::string("home/") + name.on_disk, "x");
        ASSERT_TRUE(search(program, lang, static_cast<int>(std::size(NAMES))));
        const Screen &screen = program.pane().last();
        // The frame's right edge, one column in from the minimise marker's end.
        const std::optional<Cell> marker = screen.find("[_]");
        ASSERT_TRUE(marker && marker->row == dialog.row) << screen.dump();
        const int edge = marker->column + 2;
        const std::string border = screen.text_at(Cell{dialog.row + 1, edge}, 1);
        for (const Name &name : NAMES) {
            const std::string shown = std::string("C:\\") + (lang == UTF8 ? name.utf8 : name.bytes);
            SCOPED_TRACE(shown);
            const std::optional<Cell> at = screen.find(shown);
            ASSERT_TRUE(at) << screen.dump();
            EXPECT_EQ(at->column, list().column + PATH_COLUMN) << screen.dump();
            EXPECT_GE(at->row, list().row);
            EXPECT_EQ(screen.text_at(Cell{at->row, edge}, 1), border) << screen.dump();
        }
    }
}

// Two lines longer than the list: one with three double-width characters
// (nine bytes, six cells) where the other has eight letters.
const std::string TAIL = std::string(100, 'n') + ".txt";

void two_long_lines(const TerminalProgram &program)
{
    program.tree().file("home/日本語" + TAIL, "x");
    program.tree().file("home/abcdefgh" + TAIL, "x");
}

// Left and Right move the lines by a cell, however many bytes it holds.
TEST_F(Utf8Names, SidewaysScrollingCountsCells)
{
    struct Case {
        const std::string &lang;
        int rights;
        const char *wide_row;    // the wide line's cells from the list's left edge
        const char *letters_row; // the letters' line's
    } cases[] = {
        // "C:\" ends in the 33rd cell, and 日 takes the 34th and 35th.
        {UTF8, 34, " 本語nnnn", "bcdefghnnnn"},
        {UTF8, 35, "本語nnnn", "cdefghnnnn"},
        {UTF8, 37, "語nnnn", "efghnnnn"},
        {BYTES, 34, "????????nnnn", "bcdefghnnnn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("LANG " + c.lang + ", " + std::to_string(c.rights) + " times Right");
        TerminalProgram program;
        two_long_lines(program);
        ASSERT_TRUE(search(program, c.lang, 2));
        TmuxPane &pane = program.pane();
        const std::optional<Cell> letters = pane.last().find("C:\\abcdefgh");
        const std::optional<Cell> wide = pane.last().find(c.lang == UTF8 ? "C:\\日本語n" : "C:\\?????????n");
        ASSERT_TRUE(letters && wide) << pane.last().dump();
        pane.keys(std::vector<std::string>(9, "Tab"));
        pane.keys(std::vector<std::string>(static_cast<size_t>(c.rights), "Right"));
        EXPECT_TRUE(pane.await("the lines scrolled by " + std::to_string(c.rights), [&](const Screen &s) {
            return s.shows_at(Cell{letters->row, list().column}, c.letters_row) &&
                   s.shows_at(Cell{wide->row, list().column}, c.wide_row);
        }));
    }
}

// As far as the list scrolls, the widest line ends in the same column: in
// the C locale that is the wide line, in bytes; in UTF-8 the letters'
// line, in cells, two beyond the wide line's end.
TEST_F(Utf8Names, TheFarthestScrollShowsTheWidestLineInCellsToItsEnd)
{
    std::optional<int> end_in_bytes;
    for (const std::string &lang : {BYTES, UTF8}) {
        SCOPED_TRACE("LANG " + lang);
        TerminalProgram program;
        two_long_lines(program);
        ASSERT_TRUE(search(program, lang, 2));
        TmuxPane &pane = program.pane();
        const std::optional<Cell> letters = pane.last().find("C:\\abcdefgh");
        const std::optional<Cell> wide = pane.last().find(lang == UTF8 ? "C:\\日本語n" : "C:\\?????????n");
        ASSERT_TRUE(letters && wide) << pane.last().dump();
        pane.keys(std::vector<std::string>(9, "Tab"));
        pane.keys(std::vector<std::string>(200, "Right"));
        // Tab takes the focus, and with it the terminal's cursor, off the
        // list once every Right has been taken.
        pane.keys({"Tab"});
        const int rows = LIST_BOX.cy / 8;
        ASSERT_TRUE(pane.await("the focus past the list", [&](const Screen &) {
            const int row = pane.cursor().row;
            return row >= 0 && (row < list().row || row >= list().row + rows);
        }));
        // What shows of both lines is ASCII, a byte a cell.
        const Screen screen = pane.capture();
        auto end_of = [&](int row) { return static_cast<int>(screen.row(row).find(".txt")) + 3; };
        const int letters_end = end_of(letters->row), wide_end = end_of(wide->row);
        if (lang == BYTES) {
            EXPECT_EQ(letters_end, wide_end - 1) << screen.dump();
            end_in_bytes = wide_end;
        } else {
            ASSERT_TRUE(end_in_bytes);
            EXPECT_EQ(letters_end, *end_in_bytes) << screen.dump();
            EXPECT_EQ(wide_end, letters_end - 2) << screen.dump();
        }
    }
}

// The file-name field is 27 cells wide and keeps a cell for the cursor.
// What is typed goes in as the terminal sends it, so a name typed in UTF-8
// finds the same name on disk; the field scrolls by whole characters,
// Backspace takes a whole character, and a double-width character the
// field's edge would cut shows blank.
TEST_F(Utf8Names, TheEntryFieldCountsCells)
{
    TerminalProgram program;
    program.tree().file("home/Größe.txt", "x");
    program.tree().file("home/other.txt", "x");
    ASSERT_TRUE(program.start());
    const std::optional<Cell> found = program.await_dialog();
    ASSERT_TRUE(found);
    dialog = *found;
    TmuxPane &pane = program.pane();
    const Cell entry = control_cell(control(100), dialog);
    auto field_reads = [&](const std::string &what, const std::string &text, int cursor) {
        return pane.await(what, [&](const Screen &s) {
            return s.shows_at(entry, text) && pane.cursor().row == entry.row &&
                   pane.cursor().column == entry.column + cursor;
        });
    };
    const std::string wide = "日本語日本語日本語日本語日本語";
    pane.type(wide);
    // Fifteen characters take 30 cells: the first two go out of view.
    EXPECT_TRUE(field_reads("the typed characters' end", "語日本語日本語日本語日本語 ", 26));
    pane.keys({"BSpace", "BSpace"});
    EXPECT_TRUE(field_reads("two characters fewer", "語日本語日本語日本語日   ", 22));
    pane.keys({"Home"});
    EXPECT_TRUE(field_reads("the field from its start", "日本語日本語日本語日本語日 ", 0));
    pane.keys({"End", "Left", "Left"});
    EXPECT_TRUE(field_reads("the cursor two characters back", "日本語日本語日本語日本語日 ", 22));
    pane.keys({"End"});
    pane.keys(std::vector<std::string>(20, "BSpace"));
    pane.type("Größe.txt");
    EXPECT_TRUE(field_reads("the typed name", "Größe.txt ", 9));
    pane.keys({"Enter"});
    EXPECT_TRUE(pane.await("the file found by its name", [&](const Screen &s) {
        return shows_in(s, control(60), dialog, "Search Complete... 1 file(s) found.") && s.shows("C:\\Größe.txt");
    }));
}

} // namespace
