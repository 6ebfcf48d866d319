// The three editions in the real program on the headless driver: one table
// of rows, each run against every edition it names. A behaviour the editions
// share is one row with one expectation; a difference is a row with each
// edition's own. Behaviours that need a recorder, a count or a dump of their
// own follow the table as tests of their own, through the same runner.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;

enum class Edition { V430, V421, V221 };

const char *program_of(Edition edition)
{
    switch (edition) {
    case Edition::V430:
        return FOSSIK430;
    case Edition::V421:
        return FOSSIK421;
    case Edition::V221:
        return FOSSIK221;
    }
    return "";
}

const char *name_of(Edition edition)
{
    switch (edition) {
    case Edition::V430:
        return "4.30";
    case Edition::V421:
        return "4.21";
    case Edition::V221:
        return "2.21";
    }
    return "";
}

constexpr Edition EVERY_EDITION[] = {Edition::V430, Edition::V421, Edition::V221};

// What each edition is expected to print; a shared behaviour gives all three
// the same lines.
using Expected = std::map<Edition, Lines>;

Expected shared(const Lines &lines)
{
    Expected out;
    for (Edition edition : EVERY_EDITION)
        out[edition] = lines;
    return out;
}

// Texts of different case and dates that put the list's descending order
// apart from the walk's order and from its reverse.
void dated_texts(const TempTree &tree)
{
    tree.file("home/a.txt", "needle, Needle and NEEDLE");
    tree.touch("home/a.txt", 2020, 1, 1, 12, 0, 0);
    tree.file("home/b.txt", "no such text");
    tree.touch("home/b.txt", 2021, 1, 1, 12, 0, 0);
    tree.file("home/d.txt", "a nEeDlE");
    tree.touch("home/d.txt", 2024, 1, 1, 12, 0, 0);
    tree.file("home/sub/deep/c.txt", "NEEDLE");
    tree.touch("home/sub/deep/c.txt", 2022, 1, 1, 12, 0, 0);
}

// Names whose ascending order is not the walk's, and a file in the root.
void plain_names(const TempTree &tree)
{
    tree.dir("bin");
    tree.file("home/readme.txt", "hello world");
    tree.touch("home/readme.txt", 2020, 1, 1, 12, 0, 0);
    tree.file("home/docs/x.txt", "no greeting");
    tree.touch("home/docs/x.txt", 2021, 1, 1, 12, 0, 0);
    tree.file("home/b/a.txt", "");
    tree.touch("home/b/a.txt", 2022, 1, 1, 12, 0, 0);
}

struct Row {
    const char *name;
    void (*tree)(const TempTree &);
    std::string profile; // empty: no profile file
    Lines env;           // NAME=value pairs for the run
    Lines args;
    std::string script;
    Lines watch;       // prefixes of the printed lines the row looks at
    Expected expected; // per edition, each the start of the watched line at its place
};

void PrintTo(const Row &row, std::ostream *out) { *out << row.name; }

// The lines printed that begin with one of the prefixes, in order.
Lines watched(const Outcome &r, const Lines &prefixes)
{
    Lines out;
    for (const std::string &line : r.lines)
        if (std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string &p) { return line.starts_with(p); }))
            out.push_back(line);
    return out;
}

// A value of env that begins with "@/" is that place in the tree.
Outcome run_edition(const TempTree &tree, Edition edition, const Lines &args, const std::string &script,
                    const std::string &profile, const Lines &env = {})
{
    if (!profile.empty()) tree.file("home/FOSSIK.PRO", profile);
    Lines placed;
    for (const std::string &pair : env) {
        const size_t value = pair.find('=') + 1;
        placed.push_back(pair.compare(value, 2, "@/") == 0 ? pair.substr(0, value) + tree.host(pair.substr(value + 2))
                                                           : pair);
    }
    return run_program(tree, args, script, {placed, std::chrono::milliseconds(30000), program_of(edition)});
}

// Each watched line begins with the expected line at its place.
void expect_begun(const Lines &got, const Lines &expected)
{
    ASSERT_EQ(got.size(), expected.size()) << testing::PrintToString(got);
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_TRUE(got[k].starts_with(expected[k])) << got[k] << "\nshould begin with\n" << expected[k];
}

class Editions : public testing::TestWithParam<Row> {};

TEST_P(Editions, AsEachEditionHasIt)
{
    const Row &row = GetParam();
    for (const auto &[edition, expected] : row.expected) {
        SCOPED_TRACE(std::string("edition ") + name_of(edition));
        TempTree tree;
        row.tree(tree);
        Outcome r = run_edition(tree, edition, row.args, row.script, row.profile, row.env);
        EXPECT_EQ(r.status, 0);
        expect_begun(watched(r, row.watch), expected);
    }
}

std::string backspaces(int n)
{
    std::string keys = "key";
    for (int k = 0; k < n; ++k)
        keys += " Backspace";
    return keys + "\n";
}

std::string drag_to(const std::string &to)
{
    return "select 110 0\npress2 100 222\nmove " + to + "\nrelease2 " + to + "\n";
}

// Two empty lines keep the programs the edition starts with.
const std::string DEFAULTS_SHOWN = "\n\nMAXIMIZE\n";
// Programs that do not exist, and no keyword.
const std::string MISSING = "nosuchbrowser\nnosuchedit\n";
// A PATH of the tree's bin alone, where the defaults find no program.
const Lines MISSING_PROGRAMS = {"PATH=@/bin", "EDITOR=nosuchedit", "VISUAL=", "PAGER=nosuchpager"};

const std::string NOTICE = R"(msgbox "FOSSIK Notice" )";
const std::string DROP_REFUSED_421 =
    NOTICE + R"("FOSSIK drag and drop support cannot recognize the receiving application.")";
const std::string DROP_REFUSED_430 =
    NOTICE + R"("The receiving application does not respond to FOSSIK's drag & drop msgs.")";
const Lines DRAGGED = {"setpointer sys18", "setpointer sys1"};
const std::string STATUS = "  60 static ";
const std::string LIST = "    ";

// The status line after a search, with each edition's trailing blanks.
std::string status(const std::string &text, const std::string &count, Edition edition)
{
    const size_t blanks = edition == Edition::V221 ? 22 : 12;
    return STATUS + "\"" + text + "... " + count + " file(s) found." + std::string(blanks, ' ') + "\"";
}

// A list line as 4.30 and 4.21 show a hit: date, time, size and path.
std::string hit(int k, const std::string &date, const std::string &size, const std::string &path)
{
    return LIST + std::to_string(k) + " \"" + date + "  12:00:00  " + size + std::string(10 - size.size(), ' ') + path +
           "\"";
}

// A list line as 2.21 shows a hit: the bare path.
std::string bare(int k, const std::string &path) { return LIST + std::to_string(k) + " \"" + path + "\""; }

// A found-text line, padded to its width.
std::string found(int k, const std::string &text)
{
    return LIST + std::to_string(k) + " \"-------> " + text + std::string(71 - text.size(), ' ') + "\"";
}

const std::string A = R"(C:\a.txt)", B = R"(C:\b.txt)", C = R"(C:\sub\deep\c.txt)", D = R"(C:\d.txt)";
const Lines EVERY_TEXT = {hit(0, "24/01/01", "8", D), hit(1, "22/01/01", "6", C), hit(2, "21/01/01", "12", B),
                          hit(3, "20/01/01", "25", A)};
const Lines HOLDING_NEEDLE = {hit(0, "24/01/01", "8", D), hit(1, "22/01/01", "6", C), hit(2, "20/01/01", "25", A)};
const Lines EVERY_TEXT_BARE = {bare(0, A), bare(1, B), bare(2, D), bare(3, C)};

// Points of the dialog in the driver's pixels (a dialog unit is two).
const std::string IN_LIST = "100 150";
const std::string EMPTY = "660 300"; // right of the double-click group
const std::string OUTSIDE = "-50 -50";

const std::string NO_PROFILE = NOTICE + R"("Unable to read FOSSIK.PRO.  Using programmed defaults.")";

// The failures of Browse and Edit, as 4.30 and as the earlier editions put them.
std::string browse_failed_430(const std::string &program)
{
    return NOTICE + "\"RC= 2 from " + program + ". Probable cause: Browse program " + program +
           " not found.  Please verify that FOSSIK.PRO is valid.\"";
}
std::string edit_failed_430(const std::string &program)
{
    return NOTICE + "\"RC= 2 from " + program + ". Probable cause: Editor " + program +
           " not found.  Please verify that FOSSIK.PRO is valid.\"";
}
std::string browse_failed(const std::string &program)
{
    return NOTICE + "\"2 = RC from " + program + " PROBABLE CAUSE: Browse program " + program +
           " not found.  Please verify that FOSSIK.PRO is valid.\"";
}
// Its text ends with a blank.
std::string edit_failed(const std::string &program)
{
    return NOTICE + "\"2 = RC from " + program + " PROBABLE CAUSE: Editor " + program +
           " not found.  Please verify that FOSSIK.PRO is valid. \"";
}
const Lines DOUBLE_TONE = {"beep 1440 40", "beep 1760 40"};

Lines operator+(Lines a, const Lines &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every edition says alike that no program stands for its default editor or
// file viewer, with the layer's own start codes.
const std::string NO_EDITOR = NOTICE + R"("No editor found for E.EXE: set VISUAL or EDITOR")";
const std::string NO_FILE_VIEWER = NOTICE + R"("No file viewer found for FVP.EXE: set PAGER")";
const Lines NO_DEFAULTS_430 = {R"(session "E.EXE" "CMD.EXE" " /C E.EXE "C:\d.txt"" 1002)", NO_EDITOR,
                               R"(session "E.EXE" "CMD.EXE" " /C E.EXE "C:\d.txt"" 1002)", NO_EDITOR};
// The earlier editions browse with the file viewer.
const Lines NO_EARLIER_DEFAULTS = {R"(session "FVP.EXE" "CMD.EXE" " /C FVP.EXE "C:\d.txt"" 1003)", NO_FILE_VIEWER,
                                   R"(session "E.EXE" "CMD.EXE" " /C E.EXE "C:\d.txt"" 1002)", NO_EDITOR};

INSTANTIATE_TEST_SUITE_P(
    Rows, Editions,
    testing::Values(
        // 4.30 and 4.21 list in descending order of the line, 2.21 the bare
        // paths in ascending order; a root file has one backslash.
        Row{"ANameSearchListsTheMatchingFiles",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\*.txt"},
            "dump\n",
            {LIST},
            {{Edition::V430, EVERY_TEXT}, {Edition::V421, EVERY_TEXT}, {Edition::V221, EVERY_TEXT_BARE}}},
        // 4.30 descends and ignores case by default, 4.21 always; 2.21 takes
        // no search text, so every name counts.
        Row{"ATextInAnyCaseListsEachHoldingFileOnce",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\*.txt", "needle"},
            "dump\n",
            {LIST},
            {{Edition::V430, HOLDING_NEEDLE}, {Edition::V421, HOLDING_NEEDLE}, {Edition::V221, EVERY_TEXT_BARE}}},
        Row{"ATextInUpperCase",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\*.txt", "NEEDLE"},
            "dump\n",
            {LIST},
            {{Edition::V430, HOLDING_NEEDLE}, {Edition::V421, HOLDING_NEEDLE}}},
        // 4.30 shows each occurrence and puts the hit line after them, at the
        // end; 4.21 has no such option and stops at a file's first match;
        // 2.21 has no text entry either.
        Row{"FoundTextLinesWhereTheEditionHasThem",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {},
            "restore\ntype 100 C:\\*.txt\ntype 101 needle\nclick 211\nclick 1\ndump\n",
            {LIST, "error"},
            {{Edition::V430,
              {found(0, "needle, Needle and NEEDLE"), found(1, "needle, Needle and NEEDLE"),
               found(2, "needle, Needle and NEEDLE"), hit(3, "20/01/01", "25", A), found(4, "a nEeDlE"),
               hit(5, "24/01/01", "8", D), found(6, "NEEDLE"), hit(7, "22/01/01", "6", C)}},
             {Edition::V421, Lines{"error line 4: no such control 211"} + HOLDING_NEEDLE},
             {Edition::V221,
              Lines{"error line 3: no such control 101", "error line 4: no such control 211"} + EVERY_TEXT_BARE}}},
        Row{"ATextNoFileHolds",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\*.txt", "haystack"},
            "dump\n",
            {LIST},
            {{Edition::V430, {}}, {Edition::V421, {}}, {Edition::V221, EVERY_TEXT_BARE}}},
        Row{"FurtherArgumentsAndTheCount",
            plain_names,
            MISSING,
            {},
            {"C:*.txt", "hello"},
            "dump\n",
            {LIST, STATUS},
            {{Edition::V430,
              {status("Search Complete", "1", Edition::V430), hit(0, "20/01/01", "11", "C:\\readme.txt")}},
             {Edition::V421,
              {status("Search Complete", "1", Edition::V421), hit(0, "20/01/01", "11", "C:\\readme.txt")}},
             {Edition::V221,
              {status("Search Complete", "3", Edition::V221), bare(0, R"(C:\b\a.txt)"), bare(1, R"(C:\docs\x.txt)"),
               bare(2, R"(C:\readme.txt)")}}}},
        // NoClear upper-cases the text as Search does, and its line goes to
        // its place, not to the end.
        Row{"NoClearOfALaterFileWithText",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\a.txt", "needle"},
            "key End Backspace Backspace Backspace Backspace Backspace\ntype 100 d.txt\nclick 4\ndump\n",
            {LIST},
            {{Edition::V430, {hit(0, "24/01/01", "8", D), hit(1, "20/01/01", "25", A)}},
             {Edition::V421, {hit(0, "24/01/01", "8", D), hit(1, "20/01/01", "25", A)}},
             {Edition::V221, {bare(0, A), bare(1, D)}}}},
        Row{"NoClearPutsTheNewLinesInTheirPlaces",
            plain_names,
            MISSING,
            {},
            {},
            "restore\ntype 100 C:\\readme.txt\nclick 1\nkey End\n" + backspaces(16) +
                "type 100 C:\\b\\*.txt\nclick 4\ndump\n",
            {LIST},
            {{Edition::V430, {hit(0, "22/01/01", "0", R"(C:\b\a.txt)"), hit(1, "20/01/01", "11", R"(C:\readme.txt)")}},
             {Edition::V421, {hit(0, "22/01/01", "0", R"(C:\b\a.txt)"), hit(1, "20/01/01", "11", R"(C:\readme.txt)")}},
             {Edition::V221, {bare(0, R"(C:\b\a.txt)"), bare(1, R"(C:\readme.txt)")}}}},
        Row{"CancelEndsASearch",
            plain_names,
            MISSING,
            {},
            {},
            "restore\ntype 100 C:*.txt\nclick 1\nnow click 2\ndump\n",
            {STATUS},
            {{Edition::V430, {status("Search aborted", "0", Edition::V430)}},
             {Edition::V421, {status("Search aborted", "0", Edition::V421)}},
             {Edition::V221, {status("Search Aborted", "0", Edition::V221)}}}},
        Row{"TheSaveListWritesTheList",
            plain_names,
            MISSING,
            {},
            {"C:\\docs\\*.txt"},
            "click 5\n",
            {"msgbox"},
            shared({NOTICE + R"("1 list items copied to C:\FOSSAVE.FIL")"})},
        // 2.21 searches nothing and says nothing.
        Row{"SearchWithNoLocation",
            plain_names,
            MISSING,
            {},
            {},
            "restore\nclick 1\ndump\n",
            {"msgbox", STATUS, "  100 "},
            {{Edition::V430,
              {NOTICE + R"("You must enter a filename to search for before search can begin.")",
               "  100 entry \"\" focus", STATUS + "\"Double-click on any files found to perform Action.\""}},
             {Edition::V421,
              {NOTICE + R"("You must enter a filename to search for before FOSSIK can begin searching.")",
               "  100 entry \"\" focus", STATUS + "\"Double-click on any files found to perform Action.\""}},
             {Edition::V221,
              {STATUS + "\"Double-click on any files found to perform Action.\"", "  100 entry \"\" focus"}}}},
        Row{"NoClearWithNoLocation", plain_names, MISSING, {}, {}, "restore\nclick 4\n", {"msgbox"}, shared({})},
        Row{"TheLocationKeepsItsLimit",
            plain_names,
            MISSING,
            {},
            {},
            "restore\ntype 100 " + std::string(130, 'x') + "\ndump\n",
            {"  100 "},
            {{Edition::V430, {"  100 entry \"" + std::string(119, 'x') + "\" focus"}},
             {Edition::V421, {"  100 entry \"" + std::string(119, 'x') + "\" focus"}},
             {Edition::V221, {"  100 entry \"" + std::string(79, 'x') + "\" focus"}}}},
        Row{"TheFocusReturnsToTheLocationAfterACommand",
            plain_names,
            MISSING,
            {},
            {},
            "restore\nclick 5\ndump\nmenu 290\ndump\n",
            {"  100 "},
            shared({"  100 entry \"\" focus", "  100 entry \"\" focus"})},
        Row{"AboutAndHelp",
            plain_names,
            MISSING,
            {},
            {},
            "menu 3\nmenu 290\n",
            {"msgbox", "error"},
            {{Edition::V430,
              {NOTICE + R"("FOSSIK v4.30  Finds files by name and by the text they hold, on every drive.  )"
                        R"(Written by the FOSSIK developers.")"}},
             {Edition::V421, {NOTICE + R"("FOSSIK v4.21, written by the FOSSIK developers.")"}},
             {Edition::V221,
              {"error line 1: no such menu item 3", NOTICE + R"("Written by the FOSSIK developers.")"}}}},
        // 4.30 tells of a refused drop except over the dialog itself, 4.21
        // always and in its own words; 2.21 has no drag.
        Row{"ADragReleasedOverTheDialogItself",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\d.txt"},
            drag_to(EMPTY),
            {"msgbox", "session", "setpointer", "alarm"},
            {{Edition::V430, DRAGGED}, {Edition::V421, DRAGGED + Lines{DROP_REFUSED_421}}, {Edition::V221, {}}}},
        Row{"ADragReleasedOutsideTheDialog",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\d.txt"},
            drag_to(OUTSIDE),
            {"msgbox", "session", "setpointer", "alarm"},
            {{Edition::V430, DRAGGED + Lines{DROP_REFUSED_430}},
             {Edition::V421, DRAGGED + Lines{DROP_REFUSED_421}},
             {Edition::V221, {}}}},
        Row{"ADragReleasedOverTheList",
            dated_texts,
            DEFAULTS_SHOWN,
            {},
            {"C:\\d.txt"},
            drag_to(IN_LIST),
            {"msgbox", "session", "setpointer", "alarm"},
            {{Edition::V430, DRAGGED}, {Edition::V421, DRAGGED}, {Edition::V221, {}}}},
        Row{"ADragFromTheListAcrossTheDialog",
            plain_names,
            MISSING,
            {},
            {"C:*.txt"},
            "select 110 0\npress2 100 180\nmove 300 400\nrelease2 300 400\n",
            {"setpointer", "msgbox", "alarm"},
            {{Edition::V430, DRAGGED}, {Edition::V421, DRAGGED + Lines{DROP_REFUSED_421}}, {Edition::V221, {}}}},
        // 2.21's narrower dialog draws its eyes further left, and they stay.
        Row{"WhereTheEyesAreDrawn",
            plain_names,
            MISSING,
            {},
            {},
            "restore\nmove 5 5\nmove 600 400\n",
            {"pointer"},
            {{Edition::V430, {"pointer 254 322 1", "pointer 254 322 1"}},
             {Edition::V421, {"pointer 254 322 1", "pointer 254 322 1"}},
             {Edition::V221, {"pointer 254 250 1", "pointer 254 250 1"}}}},
        // 2.21 sounds no tone on a double-click.
        Row{"BrowseAndEditOfMissingProgramsTellTheEditionsTexts",
            plain_names,
            MISSING,
            {},
            {"C:\\docs\\*.txt"},
            "dblclick 110 0\nclick 201\ndblclick 110 0\n",
            {"beep", "msgbox"},
            {{Edition::V430, DOUBLE_TONE + Lines{browse_failed_430("nosuchbrowser")} + DOUBLE_TONE +
                                 Lines{edit_failed_430("nosuchedit")}},
             {Edition::V421,
              DOUBLE_TONE + Lines{browse_failed("nosuchbrowser")} + DOUBLE_TONE + Lines{edit_failed("nosuchedit")}},
             {Edition::V221, {browse_failed("nosuchbrowser"), edit_failed("nosuchedit")}}}},
        Row{"TheDefaultBrowseAndEditPrograms",
            dated_texts,
            DEFAULTS_SHOWN,
            MISSING_PROGRAMS,
            {"C:\\d.txt"},
            "dblclick 110 0\nclick 201\ndblclick 110 0\n",
            {"msgbox", "session"},
            {{Edition::V430, NO_DEFAULTS_430},
             {Edition::V421, NO_EARLIER_DEFAULTS},
             {Edition::V221, NO_EARLIER_DEFAULTS}}},
        Row{"TheBrowseProgramWithNoProfile",
            plain_names,
            "",
            {"PATH=@/bin"},
            {"C:\\docs\\*.txt"},
            "dblclick 110 0\n",
            {"msgbox", "session"},
            {{Edition::V430, {NO_PROFILE, R"(session "E.EXE" "CMD.EXE" " /C E.EXE "C:\docs\x.txt"" 1002)", NO_EDITOR}},
             {Edition::V421,
              {NO_PROFILE, R"(session "FVP.EXE" "CMD.EXE" " /C FVP.EXE "C:\docs\x.txt"" 1003)", NO_FILE_VIEWER}},
             {Edition::V221,
              {NO_PROFILE, R"(session "FVP.EXE" "CMD.EXE" " /C FVP.EXE "C:\docs\x.txt"" 1003)", NO_FILE_VIEWER}}}},
        // 2.21 knows no MAXIMIZE.
        Row{"StartingWithoutALocationAndAProfileThatMaximises",
            plain_names,
            "browse\nedit\nMAXIMIZE\n",
            {},
            {},
            "dump\n",
            {"window"},
            {{Edition::V430, {"window \"FOSSIK\" normal "}},
             {Edition::V421, {"window \"FOSSIK\" normal "}},
             {Edition::V221, {"window \"FOSSIK v2.21\" minimized "}}}},
        Row{"StartingWithALocation",
            plain_names,
            MISSING,
            {},
            {"C:*.txt"},
            "dump\n",
            {"window", STATUS},
            {{Edition::V430, {"window \"FOSSIK\" normal ", status("Search Complete", "3", Edition::V430)}},
             {Edition::V421, {"window \"FOSSIK\" normal ", status("Search Complete", "3", Edition::V421)}},
             {Edition::V221, {"window \"FOSSIK v2.21\" normal ", status("Search Complete", "3", Edition::V221)}}}},
        // 2.21 alone knows MINIMIZE, and it minimises after the search too.
        Row{"MinimizeWithALocation",
            plain_names,
            MISSING + "minimize\n",
            {},
            {"C:*.txt"},
            "dump\n",
            {"window", STATUS},
            {{Edition::V430, {"window \"FOSSIK\" normal ", status("Search Complete", "3", Edition::V430)}},
             {Edition::V421, {"window \"FOSSIK\" normal ", status("Search Complete", "3", Edition::V421)}},
             {Edition::V221, {"window \"FOSSIK v2.21\" minimized ", status("Search Complete", "3", Edition::V221)}}}},
        // 2.21 runs the command upper-cased through START, without waiting.
        Row{"TheFileCommand",
            plain_names,
            MISSING,
            {},
            {"C:\\docs\\*.txt"},
            "click 203\ndblclick 110 0\ntype 257 echo @ done\nkey Enter\n",
            {"system", "msgbox"},
            {{Edition::V430, {R"(system "echo "C:\docs\x.txt"  done" 0)"}},
             {Edition::V421, {R"(system "echo "C:\docs\x.txt"  done" 0)"}},
             {Edition::V221, {R"(system "START /C ECHO "C:\docs\x.txt"  DONE" 0)"}}}},
        // In 2.21 a slash is no marker.
        Row{"AFileCommandWithASlash",
            plain_names,
            MISSING,
            {},
            {"C:\\docs\\*.txt"},
            "click 203\ndblclick 110 0\ntype 257 true /w\nkey Enter\n",
            {"system", "msgbox"},
            {{Edition::V430, {R"(system "true "C:\docs\x.txt" w" 0)"}},
             {Edition::V421, {R"(system "true "C:\docs\x.txt" w" 0)"}},
             {Edition::V221, {R"(system "START /C TRUE /W "C:\docs\x.txt"" 0)"}}}}),
    [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

// Every edition saves its list as it shows it, one CR LF line each.
TEST(Editions, TheSaveFileHoldsTheListsLines)
{
    for (Edition edition : EVERY_EDITION) {
        SCOPED_TRACE(std::string("edition ") + name_of(edition));
        TempTree tree;
        plain_names(tree);
        Outcome r = run_edition(tree, edition, {"C:*.txt"}, "click 5\ndump\n", MISSING);
        const Lines shown = list_lines(r.dump());
        ASSERT_EQ(shown.size(), 3u) << testing::PrintToString(r.lines);
        std::string lines;
        for (const std::string &line : shown)
            lines += line + "\r\n";
        EXPECT_EQ(tree.read("home/FOSSAVE.FIL"), lines);
    }
}

// The ids of the dialog's controls in template order, and of the control
// with the focus in each dump after the first.
struct DialogOrder {
    Lines controls;
    Lines focus;
};

DialogOrder dialog_order(const Outcome &r, size_t tabs)
{
    DialogOrder order;
    const auto id = [](const std::string &line) { return line.substr(2, line.find(' ', 2) - 2); };
    for (const std::string &line : r.dump())
        if (line.starts_with("  ") && !line.starts_with("    ")) order.controls.push_back(id(line));
    for (size_t k = 1; k <= tabs; ++k)
        for (const std::string &line : r.dump(k))
            if (line.ends_with(" focus")) order.focus.push_back(id(line));
    return order;
}

// 4.21 has no Search Options, and Tab moves through the entries, the radio
// buttons, the list, Search and NoClear; 2.21's list has no tab stop.
TEST(Editions, TheDialogsControlsInTemplateOrderAndTheirTabOrder)
{
    struct Case {
        Edition edition;
        Lines controls;
        Lines focus;
    } const cases[] = {
        {Edition::V421,
         {"50", "100", "50", "101", "60", "50", "202", "201", "200", "203", "110", "1", "4", "5", "2", "50"},
         {"101", "202", "201", "200", "203", "110", "1", "4", "100"}},
        {Edition::V221,
         {"60", "50", "110", "1", "4", "5", "2", "100", "50", "202", "201", "200", "203", "50"},
         {"202", "201", "200", "203", "1", "4", "100", "202", "201"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("edition ") + name_of(c.edition));
        std::string script = "restore\ndump\n";
        for (size_t k = 0; k < c.focus.size(); ++k)
            script += "key Tab\ndump\n";
        TempTree tree;
        const DialogOrder order = dialog_order(run_edition(tree, c.edition, {}, script, MISSING), c.focus.size());
        EXPECT_EQ(order.controls, c.controls);
        EXPECT_EQ(order.focus, c.focus);
    }
}

// 2.21's dialog, whole: each control's kind and text, and its title.
TEST(Editions, The221DialogsControlsAndTexts)
{
    TempTree tree;
    Outcome r = run_edition(tree, Edition::V221, {}, "restore\ndump\n", MISSING);
    const Lines expected = {
        "  60 static \"Double-click on any files found to perform Action.\"",
        "  50 static \"Files Found:\"",
        "  110 list \"\"",
        "  1 push \" Search \" default",
        "  4 push \"NoClear\"",
        "  5 push \"Save\"",
        "  2 push \"Cancel\"",
        "  100 entry \"\" focus",
        "  50 groupbox \"Action on Double-Click\"",
        "  202 radio \"Browse\" checked",
        "  201 radio \"Edit\"",
        "  200 radio \"Execute\"",
        "  203 radio \"Command\"",
        "  50 static \"Enter Filename to Search For:\"",
        "end",
    };
    const Lines dump = r.dump();
    ASSERT_EQ(dump.size(), expected.size() + 1) << testing::PrintToString(dump);
    EXPECT_TRUE(dump[0].starts_with("window \"FOSSIK v2.21\" normal ")) << dump[0];
    EXPECT_EQ(Lines(dump.begin() + 1, dump.end()), expected);
}

// Records its working directory and each argument, one a line.
const std::string RECORDER =
    "#!/bin/sh\npwd > \"$0.out.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.out.tmp\"\n"
    "mv \"$0.out.tmp\" \"$0.out\"\n";

// What a recorder wrote, once the detached session has written it.
std::string recorded(const TempTree &tree, const std::string &relative)
{
    const std::string path = tree.host(relative + ".out");
    for (int k = 0; k < 200 && !std::filesystem::exists(path); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return tree.read(relative + ".out");
}

// 2.21 starts the program where the search left the current directory; the
// later editions start it in the program's own.
TEST(Editions, ExecutesDirectory)
{
    struct Case {
        Edition edition;
        std::string session;
        std::string directory; // relative to the tree
    } const cases[] = {
        {Edition::V430, R"(session "C:\tools\run" "C:\tools\run" "" 0)", "home/tools"},
        {Edition::V421, R"(session "C:\tools\run" "C:\tools\run" "" 0)", "home/tools"},
        {Edition::V221, R"(session "C:\tools\run" "C:\tools\run" "" 0)", "home"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("edition ") + name_of(c.edition));
        TempTree tree;
        tree.dir("bin");
        tree.file("home/tools/run", RECORDER);
        chmod(tree.host("home/tools/run").c_str(), 0755);
        Outcome r = run_edition(tree, c.edition, {"C:run"}, "click 200\ndblclick 110 0\n", MISSING);
        EXPECT_EQ(r.starting("session"), Lines{c.session});
        EXPECT_EQ(recorded(tree, "home/tools/run"), tree.host(c.directory) + "\n");
    }
}

TEST(Editions, A221FailingCommandTellsItsReturnCodeAndTheWholeTextStarted)
{
    TempTree tree;
    plain_names(tree);
    Outcome r = run_edition(tree, Edition::V221, {"C:\\docs\\*.txt"},
                            "click 203\ndblclick 110 0\ntype 257 nosuchprogram @\nkey Enter\n", MISSING);
    // The blank after the path stands where the marker was.
    const std::string started = R"(START /C NOSUCHPROGRAM "C:\docs\x.txt" )";
    const Lines systems = r.starting("system");
    ASSERT_EQ(systems.size(), 1u) << testing::PrintToString(r.lines);
    const std::string head = "system \"" + started + "\" ";
    ASSERT_TRUE(systems[0].starts_with(head)) << systems[0];
    const std::string rc = systems[0].substr(head.size());
    ASSERT_NE(rc, "0");
    EXPECT_EQ(r.starting("msgbox"), Lines{"msgbox \"FOSSIK Notice\" \"" + rc + " = RC from " + started + "\""});
}

// 2.21's count was 16 bits wide: past 32,767 matches it went negative. Every
// match counts, though the list holds no more than 32,767 lines.
TEST(Editions, A221CountsMatchesBeyondTheListAndShowsThemWhole)
{
    constexpr int FILES = 32800;
    TempTree tree;
    tree.dir("home/many");
    for (int k = 0; k < FILES; ++k) {
        FILE *file = fopen(tree.host("home/many/f" + std::to_string(k)).c_str(), "w");
        ASSERT_NE(file, nullptr);
        fclose(file);
    }
    Outcome r = run_edition(tree, Edition::V221, {"C:\\many\\f*"}, "dump\n", MISSING);
    const Lines dump = r.dump();
    EXPECT_EQ(list_lines(dump).size(), 32767u);
    const std::string complete = status("Search Complete", std::to_string(FILES), Edition::V221);
    EXPECT_NE(std::find(dump.begin(), dump.end(), complete), dump.end());
}

} // namespace
