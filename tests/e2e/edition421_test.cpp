// Edition 4.21 in the real program: no Search Options, so every search
// descends, ignores case and lists each file once, in descending order;
// its own browse program, messages and drag rule.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"

namespace {

using Lines = std::vector<std::string>;

// Two empty lines keep the programs the edition starts with.
const std::string DEFAULTS_SHOWN = "\n\nMAXIMIZE\n";

// The path of each listed line, in list order.
Lines listed_paths(const Outcome &r)
{
    Lines paths;
    for (const std::string &line : list_lines(r.dump()))
        paths.push_back(line.substr(line.rfind(' ') + 1));
    return paths;
}

class Edition421 : public testing::Test {
protected:
    void SetUp() override
    {
        tree.file("home/FOSSIK.PRO", DEFAULTS_SHOWN);
        // Dates that put the list's descending order apart from the walk's
        // order and from its reverse.
        tree.file("home/a.txt", "needle, Needle and NEEDLE");
        tree.touch("home/a.txt", 2020, 1, 1, 12, 0, 0);
        tree.file("home/b.txt", "no such text");
        tree.touch("home/b.txt", 2021, 1, 1, 12, 0, 0);
        tree.file("home/d.txt", "a nEeDlE");
        tree.touch("home/d.txt", 2024, 1, 1, 12, 0, 0);
        tree.file("home/sub/deep/c.txt", "NEEDLE");
        tree.touch("home/sub/deep/c.txt", 2022, 1, 1, 12, 0, 0);
    }
    Outcome run(const Lines &args, const std::string &script, Lines env = {})
    {
        return run_program(tree, args, script, {env, std::chrono::milliseconds(30000), FOSSIK421});
    }

    TempTree tree;
};

TEST_F(Edition421, SearchesDescendIgnoreCaseAndListEachFileOnceInDescendingOrder)
{
    // The search at start, then the script.
    struct Case {
        const char *what;
        Lines args;
        std::string script;
        Lines paths;
    } const cases[] = {
        {"a lower-case text, held in any case, once or many times",
         {"C:\\*.txt", "needle"},
         "",
         {"C:\\d.txt", "C:\\sub\\deep\\c.txt", "C:\\a.txt"}},
        {"no text", {"C:\\*.txt"}, "", {"C:\\d.txt", "C:\\sub\\deep\\c.txt", "C:\\b.txt", "C:\\a.txt"}},
        {"a text in upper case", {"C:\\*.txt", "NEEDLE"}, "", {"C:\\d.txt", "C:\\sub\\deep\\c.txt", "C:\\a.txt"}},
        {"a text no file holds", {"C:\\*.txt", "haystack"}, "", {}},
        // NoClear upper-cases the text as Search does, and its line goes to
        // its place, not to the end.
        {"NoClear of a later file",
         {"C:\\a.txt", "needle"},
         "key End Backspace Backspace Backspace Backspace Backspace\ntype 100 d.txt\nclick 4\n",
         {"C:\\d.txt", "C:\\a.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = run(c.args, c.script + "dump\n");
        EXPECT_EQ(listed_paths(r), c.paths) << testing::PrintToString(r.lines);
    }
}

// Points of the dialog in the driver's pixels (a dialog unit is two).
const std::string LIST_LINE = "100 222";
const std::string IN_LIST = "100 150";
const std::string EMPTY = "660 300"; // right of the double-click group
const std::string OUTSIDE = "-50 -50";

std::string drag_to(const std::string &to)
{
    return "select 110 0\npress2 " + LIST_LINE + "\nmove " + to + "\nrelease2 " + to + "\n";
}

const std::string NOTICE = R"(msgbox "FOSSIK Notice" )";
const std::string DROP_REFUSED =
    NOTICE + R"("FOSSIK drag and drop support cannot recognize the receiving application.")";

// What the user is told and what starts, from the edition's own texts.
TEST_F(Edition421, TellsAndStartsInItsOwnWords)
{
    const Lines missing_programs = {"EDITOR=nosuchedit", "VISUAL=", "PAGER=nosuchpager"};
    struct Case {
        const char *what;
        Lines args;
        std::string script;
        Lines env;
        Lines shown; // messages and sessions, in order
    } const cases[] = {
        {"Browse starts the file viewer",
         {"C:\\d.txt"},
         "dblclick 110 0\n",
         missing_programs,
         {R"(session "FVP.EXE" "CMD.EXE" " /C FVP.EXE "C:\d.txt"" 2)",
          NOTICE + R"("2 = RC from FVP.EXE PROBABLE CAUSE: Browse program FVP.EXE not found.  )"
                   R"(Please verify that FOSSIK.PRO is valid.")"}},
        // The Edit text ends with a blank.
        {"Edit starts the editor",
         {"C:\\d.txt"},
         "click 201\ndblclick 110 0\n",
         missing_programs,
         {R"(session "E.EXE" "CMD.EXE" " /C E.EXE "C:\d.txt"" 2)",
          NOTICE + R"("2 = RC from E.EXE PROBABLE CAUSE: Editor E.EXE not found.  )"
                   R"(Please verify that FOSSIK.PRO is valid. ")"}},
        {"Search with no location",
         {},
         "click 1\n",
         {},
         {NOTICE + R"("You must enter a filename to search for before FOSSIK can begin searching.")"}},
        {"NoClear with no location", {}, "click 4\n", {}, {}},
        {"About", {}, "menu 290\n", {}, {NOTICE + R"("FOSSIK v4.21, written by the FOSSIK developers.")"}},
        {"a drag released over the dialog itself", {"C:\\d.txt"}, drag_to(EMPTY), {}, {DROP_REFUSED}},
        {"a drag released outside the dialog", {"C:\\d.txt"}, drag_to(OUTSIDE), {}, {DROP_REFUSED}},
        {"a drag released over the list", {"C:\\d.txt"}, drag_to(IN_LIST), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = run(c.args, c.script, c.env);
        Lines shown;
        for (const std::string &line : r.lines)
            if (line.starts_with("msgbox") || line.starts_with("session")) shown.push_back(line);
        EXPECT_EQ(shown, c.shown) << testing::PrintToString(r.lines);
    }
}

// The dialog has no Search Options: its controls, in template order, and
// Tab moves through the entries, the radio buttons, the list, Search and
// NoClear.
TEST_F(Edition421, TheDialogHasNoSearchOptions)
{
    std::string script = "dump\nclick 210\n";
    for (int k = 0; k < 9; ++k)
        script += "key Tab\ndump\n";
    Outcome r = run({}, script);
    Lines controls;
    for (const std::string &line : r.dump())
        if (line.starts_with("  ") && !line.starts_with("    "))
            controls.push_back(line.substr(2, line.find(' ', 2) - 2));
    EXPECT_EQ(controls, (Lines{"50", "100", "50", "101", "60", "50", "202", "201", "200", "203", "110", "1", "4", "5",
                               "2", "50"}));
    EXPECT_EQ(r.starting("error"), Lines{"error line 2: no such control 210"});
    Lines focus;
    for (size_t k = 1; k <= 9; ++k)
        for (const std::string &line : r.dump(k))
            if (line.ends_with(" focus")) focus.push_back(line.substr(2, line.find(' ', 2) - 2));
    EXPECT_EQ(focus, (Lines{"101", "202", "201", "200", "203", "110", "1", "4", "100"}));
}

} // namespace
