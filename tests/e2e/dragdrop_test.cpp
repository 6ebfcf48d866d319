// Dragging a found file with mouse button 2, in the real program. The
// headless driver has no other program's windows, so what shows is the
// alarm, the pointer and the refusal message where the drag ends.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;

// Points of the search dialog in the driver's pixels (one dialog unit is
// two), well inside what they name.
const std::string LIST_LINE = "100 222"; // the list's first line
const std::string IN_LIST = "100 150";
const std::string ON_SEARCH = "90 76"; // the Search button
const std::string EMPTY = "660 300";   // right of the option boxes
const std::string OUTSIDE = "-50 -50"; // the desktop, below and left

const std::string DRAG_ON = "setpointer sys18"; // the pointer of a refused drop
const std::string ARROW = "setpointer sys1";
const std::string REFUSED =
    R"(msgbox "FOSSIK Notice" "The receiving application does not respond to FOSSIK's drag & drop msgs.")";
const std::string ALARM = "alarm error";

// Names under home/ (drive C:) whose paths are 231 and 232 bytes long: the
// longest that the drop carries and one more.
const std::string LONG_DIR = std::string(100, 'd');
const std::string FITS = LONG_DIR + "/" + std::string(123, 'f') + ".txt";
const std::string TOO_LONG = LONG_DIR + "/" + std::string(124, 'g') + ".txt";

struct DragCase {
    const char *name;
    std::string file; // the one file found, under home/
    std::string script;
    Lines shown; // alarms, pointers and messages, in order
};

std::string press_and_release(const std::string &to)
{
    return "press2 " + LIST_LINE + "\nmove " + to + "\nrelease2 " + to + "\n";
}

// The first line of the list is selected and dragged.
std::string drag(const std::string &to) { return "select 110 0\n" + press_and_release(to); }

// The same after a search for C:*.txt.
std::string search_and_drag(const std::string &to) { return "type 100 c:*.txt\nkey Enter\n" + drag(to); }

const DragCase DRAG_CASES[] = {
    // No search yet: a release outside would show the message if the
    // press had taken the mouse.
    {"BeforeAnySearch", "docs/a.txt", press_and_release(OUTSIDE), {ALARM}},
    // The status line's text is no file's path.
    {"AfterASearchBeforeAnyLineIsSelected",
     "docs/a.txt",
     "type 100 c:*.txt\nkey Enter\n" + press_and_release(OUTSIDE),
     {ALARM}},
    // A found-text line names no file: its first byte is a blank then.
    {"FromAFoundTextLine",
     "docs/a.txt",
     "type 100 c:*.txt\ntype 101 text\nclick 211\nclick 1\n" + drag(OUTSIDE),
     {ALARM}},
    {"ReleasedOverTheListBox", "docs/a.txt", search_and_drag(IN_LIST), {DRAG_ON, ARROW}},
    {"ReleasedOverAButton", "docs/a.txt", search_and_drag(ON_SEARCH), {DRAG_ON, ARROW}},
    {"ReleasedOverTheDialogItself", "docs/a.txt", search_and_drag(EMPTY), {DRAG_ON, ARROW}},
    {"ReleasedOutsideTheDialog", "docs/a.txt", search_and_drag(OUTSIDE), {DRAG_ON, ARROW, REFUSED}},
    {"PathWithBlanks", "my docs/a b.txt", search_and_drag(OUTSIDE), {DRAG_ON, ARROW, REFUSED}},
    {"LongestPathThatFits", FITS, search_and_drag(OUTSIDE), {DRAG_ON, ARROW, REFUSED}},
    // It would be cut: no drag starts.
    {"PathOneByteTooLong", TOO_LONG, search_and_drag(OUTSIDE), {ALARM}},
};

void PrintTo(const DragCase &c, std::ostream *out) { *out << c.name; }

class Drag : public testing::TestWithParam<DragCase> {};

TEST_P(Drag, ShowsWhereItEnds)
{
    const DragCase &c = GetParam();
    TempTree tree;
    tree.file("home/FOSSIK.PRO", "MAXIMIZE\n");
    tree.file("home/" + c.file, "text");
    Outcome r = run_program(tree, {}, c.script);
    Lines shown;
    for (const std::string &line : r.lines)
        if (line.starts_with("alarm") || line.starts_with("setpointer") || line.starts_with("msgbox"))
            shown.push_back(line);
    EXPECT_EQ(shown, c.shown) << testing::PrintToString(r.lines);
}

INSTANTIATE_TEST_SUITE_P(Button2, Drag, testing::ValuesIn(DRAG_CASES),
                         [](const testing::TestParamInfo<DragCase> &info) { return info.param.name; });

} // namespace
