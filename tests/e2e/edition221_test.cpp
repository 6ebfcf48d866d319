// Edition 2.21, the real fossik221 on the headless driver: what sets it
// apart from edition 4.30, one row each, and the behaviours that need a
// tree, a recorder or a count of their own.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"

namespace {

using Lines = std::vector<std::string>;

// The one line expected first when the tree has no profile file. It is compared whole, so both
// blanks between the sentences count.
const std::string NO_PROFILE = R"(msgbox "FOSSIK Notice" "Unable to read FOSSIK.PRO.  Using programmed defaults.")";
// The status text carries these blanks after its last word, inside the quotes. The expected lines
// include the closing quote, so one blank more or less fails the tests.
const std::string BLANKS = std::string(22, ' ');
// The profile of most rows: programs that do not exist, and no keyword.
const std::string PROFILE = "nosuchbrowser\nnosuchedit\n";

// Records its working directory and each argument, one a line.
const std::string RECORDER =
    "#!/bin/sh\npwd > \"$0.out.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.out.tmp\"\n"
    "mv \"$0.out.tmp\" \"$0.out\"\n";

// Builds a single script line with n key names on it: 2 gives "key Backspace Backspace" and a line
// end.
std::string backspaces(int n)
{
    std::string keys = "key";
    for (int k = 0; k < n; ++k)
        keys += " Backspace";
    return keys + "\n";
}

class Edition221 : public testing::Test {
protected:
    // These are the three .txt files that COMPLETE counts, so one more here changes that count and
    // the listed lines of several rows. Only readme.txt contains "hello": if a second argument
    // were taken as search text, the row that passes it would no longer find all three.
    void SetUp() override
    {
        tree.dir("bin");
        tree.file("home/readme.txt", "hello world");
        tree.file("home/docs/x.txt", "no greeting");
        tree.file("home/b/a.txt", "");
    }
    // Writes the profile, then runs the 2.21 program over the tree with the script. An empty
    // profile writes no file at all, which is how a test gets the case of a missing FOSSIK.PRO.
    Outcome run(const Lines &args, const std::string &script, const std::string &profile = PROFILE)
    {
        if (!profile.empty()) tree.file("home/FOSSIK.PRO", profile);
        RunOptions options;
        options.program = FOSSIK221;
        return run_program(tree, args, script, options);
    }
    // What a recorder wrote, once the detached session has written it.
    std::string recorded(const std::string &relative)
    {
        const std::string path = tree.host(relative + ".out");
        // Waits up to 200 times 50 ms, ten seconds. The recorder writes to a temporary name and
        // renames it at its end, so once the file exists it is complete and can be read at once.
        for (int k = 0; k < 200 && !std::filesystem::exists(path); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return tree.read(relative + ".out");
    }

    // googletest makes a new fixture object for each test and each row, so no profile or recorded
    // file carries over from one to the next.
    TempTree tree;
};

// The lines printed that begin with one of the prefixes, in order.
Lines watched(const Outcome &r, const Lines &prefixes)
{
    Lines out;
    for (const std::string &line : r.lines)
        for (const std::string &prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) {
                out.push_back(line);
                // A line that begins with two of the prefixes is still taken once; without this it
                // would appear twice and upset the count the rows compare.
                break;
            }
    return out;
}

// One run and what it must print. The name becomes part of the test's name, so it has to be unique
// and hold only letters, digits and underscores. An empty expected list is a check too: none of
// the watched lines may appear, as in the row for button 2.
struct Row {
    const char *name;
    Lines args;
    std::string script;
    std::string profile; // empty: no profile file
    Lines watch;         // prefixes of the printed lines the row looks at
    Lines expected;      // each the start of the watched line at its place
};

// googletest finds this by its name and argument type, and prints the row's name in messages in
// place of the object's bytes.
void PrintTo(const Row &row, std::ostream *out) { *out << row.name; }

// The fixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Differences : public Edition221, public testing::WithParamInterface<Row> {};

TEST_P(Differences, AsTheEditionHasIt)
{
    const Row &row = GetParam();
    Outcome r = run(row.args, row.script, row.profile);
    EXPECT_EQ(r.status, 0);
    const Lines got = watched(r, row.watch);
    // The sizes must agree before the loop, which indexes both lists with the same k; this also
    // catches a watched line too many or too few.
    ASSERT_EQ(got.size(), row.expected.size()) << testing::PrintToString(got);
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_EQ(got[k].rfind(row.expected[k], 0), 0u) << got[k] << "\nshould begin with\n" << row.expected[k];
}

const std::string STATUS = "  60 static ";
const std::string COMPLETE = STATUS + "\"Search Complete... 3 file(s) found." + BLANKS + "\"";
// End puts the caret behind the text first, because Backspace deletes to its left. Sixteen is more
// than the 13 characters of C:\readme.txt, the location it has to clear.
const std::string CLEAR_DOCS = "key End\n" + backspaces(16);

// In a dump, list lines begin with four blanks and control lines with two, so the prefix of four
// blanks picks out the found paths. Rows that work in the dialog without a location begin with
// "restore", since the program then starts minimised. In the command rows the typed text is
// upper-cased but the path is not. With "echo @ done" the path is followed by two blanks, one put
// in with it and one typed; "true /w" has no marker, so the path goes to the end.
INSTANTIATE_TEST_SUITE_P(
    Edition221, Differences,
    testing::Values(
        Row{"TheListHoldsBarePathsAscendingAndARootFileHasOneBackslash",
            {"C:*.txt"},
            "dump\n",
            PROFILE,
            {"    ", STATUS},
            {COMPLETE, R"(    0 "C:\b\a.txt")", R"(    1 "C:\docs\x.txt")", R"(    2 "C:\readme.txt")"}},
        Row{"FurtherArgumentsAreNoSearchTextAndEveryNameCounts",
            {"C:*.txt", "hello"},
            "dump\n",
            PROFILE,
            {"    ", STATUS},
            {COMPLETE, R"(    0 "C:\b\a.txt")", R"(    1 "C:\docs\x.txt")", R"(    2 "C:\readme.txt")"}},
        Row{"NoClearPutsTheNewPathsInTheirSortedPlaces",
            {},
            "restore\ntype 100 C:\\readme.txt\nclick 1\n" + CLEAR_DOCS + "type 100 C:\\b\\*.txt\nclick 4\ndump\n",
            PROFILE,
            {"    "},
            {R"(    0 "C:\b\a.txt")", R"(    1 "C:\readme.txt")"}},
        Row{"CancelAbortsWithItsOwnText",
            {},
            "restore\ntype 100 C:*.txt\nclick 1\nnow click 2\ndump\n",
            PROFILE,
            {STATUS},
            {STATUS + "\"Search Aborted... 0 file(s) found." + BLANKS + "\""}},
        Row{"AnEmptyLocationSearchesNothingAndSaysNothing",
            {},
            "restore\nclick 1\ndump\n",
            PROFILE,
            {"msgbox", STATUS, "  100 "},
            {STATUS + "\"Double-click on any files found to perform Action.\"", "  100 entry \"\" focus"}},
        Row{"TheLocationKeeps79Characters",
            {},
            "restore\ntype 100 " + std::string(90, 'x') + "\ndump\n",
            PROFILE,
            {"  100 "},
            {"  100 entry \"" + std::string(79, 'x') + "\" focus"}},
        Row{"TheFocusReturnsToTheLocationAfterEveryCommand",
            {},
            "restore\nclick 5\ndump\nmenu 290\ndump\n",
            PROFILE,
            {"  100 "},
            {"  100 entry \"\" focus", "  100 entry \"\" focus"}},
        Row{"AboutIsTheAuthorCreditAloneAndThereIsNoHelpItem",
            {},
            "menu 3\nmenu 290\n",
            PROFILE,
            {"msgbox", "error"},
            {"error line 1: no such menu item 3", R"(msgbox "FOSSIK Notice" "Written by the FOSSIK developers.")"}},
        Row{"TheFrameHasNoSizingBorderSoTheSystemMenuHasNoSize",
            {},
            "menu 0x8000\n",
            PROFILE,
            {"error"},
            {"error line 1: no such menu item 0x8000"}},
        Row{"ButtonTwoStartsNoDragAndShowsNothing",
            {"C:*.txt"},
            "select 110 0\npress2 100 180\nmove 300 400\nrelease2 300 400\n",
            PROFILE,
            {"setpointer", "msgbox", "alarm"},
            {}},
        Row{"TheEyesStayInTheirPlace",
            {},
            "restore\nmove 5 5\nmove 600 400\n",
            PROFILE,
            {"pointer"},
            {"pointer 254 250 1", "pointer 254 250 1"}},
        Row{"DoubleClicksSoundNoToneAndFailuresTellTheirOwnTexts",
            {"C:\\docs\\*.txt"},
            "dblclick 110 0\nclick 201\ndblclick 110 0\n",
            PROFILE,
            {"beep", "msgbox"},
            {R"(msgbox "FOSSIK Notice" "2 = RC from nosuchbrowser PROBABLE CAUSE: Browse program nosuchbrowser )"
             R"(not found.  Please verify that FOSSIK.PRO is valid.")",
             R"(msgbox "FOSSIK Notice" "2 = RC from nosuchedit PROBABLE CAUSE: Editor nosuchedit )"
             R"(not found.  Please verify that FOSSIK.PRO is valid. ")"}},
        Row{"WithoutALocationItStartsMinimisedWhateverTheProfileSays",
            {},
            "dump\n",
            "browse\nedit\nMAXIMIZE\n",
            {"window"},
            {"window \"FOSSIK v2.21\" minimized "}},
        Row{"WithALocationItOpensNormal",
            {"C:*.txt"},
            "dump\n",
            PROFILE,
            {"window", STATUS},
            {"window \"FOSSIK v2.21\" normal ", COMPLETE}},
        Row{"MinimizeMinimisesAlsoAfterASearchGivenOnTheCommandLine",
            {"C:*.txt"},
            "dump\n",
            PROFILE + "minimize\n",
            {"window", STATUS},
            {"window \"FOSSIK v2.21\" minimized ", COMPLETE}},
        Row{"TheCommandRunsUpperCasedThroughStartWithoutWaiting",
            {"C:\\docs\\*.txt"},
            "click 203\ndblclick 110 0\ntype 257 echo @ done\nkey Enter\n",
            PROFILE,
            {"system", "msgbox"},
            {R"(system "START /C ECHO "C:\docs\x.txt"  DONE" 0)"}},
        Row{"ASlashIsNoMarker",
            {"C:\\docs\\*.txt"},
            "click 203\ndblclick 110 0\ntype 257 true /w\nkey Enter\n",
            PROFILE,
            {"system", "msgbox"},
            {R"(system "START /C TRUE /W "C:\docs\x.txt"" 0)"}}),
    [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

TEST_F(Edition221, TheDialogHoldsItsControlsInTemplateOrderAndTabsThroughThem)
{
    // Gives eight dumps: number 0 before any Tab, and number k after the k-th.
    std::string script = "restore\ndump\n";
    for (int k = 0; k < 7; ++k)
        script += "key Tab\ndump\n";
    Outcome r = run({}, script);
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
    // The extra line is the window's own, which comes first. Only its start is checked below,
    // while every line after it must match in full, "end" included.
    ASSERT_EQ(dump.size(), expected.size() + 1) << testing::PrintToString(dump);
    EXPECT_EQ(dump[0].rfind("window \"FOSSIK v2.21\" normal ", 0), 0u) << dump[0];
    EXPECT_EQ(Lines(dump.begin() + 1, dump.end()), expected);

    // The list has no tab stop: Tab goes from the radio buttons to the push
    // buttons and back to the location.
    const Lines order = {"202", "201", "200", "203", "1", "4", "100"};
    // Save (5) and Cancel (2) are missing from the order because Tab does not stop at them. The
    // seventh Tab closes the circle at the location.
    for (size_t k = 0; k < order.size(); ++k) {
        // Declared inside the loop so that a dump without a focused control leaves it empty and
        // fails, rather than passing on the last one's number. The number lies between the two
        // leading blanks and the next blank: "  100 entry" gives "100".
        std::string focused;
        for (const std::string &line : r.dump(k + 1))
            if (line.ends_with(" focus")) focused = line.substr(2, line.find(' ', 2) - 2);
        EXPECT_EQ(focused, order[k]) << "after Tab " << k + 1;
    }
}

TEST_F(Edition221, TheBrowseProgramIsTheFileViewerUntilTheProfileNamesOne)
{
    Outcome r = run({"C:\\docs\\*.txt"}, "dblclick 110 0\n", "");
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0], NO_PROFILE);
    const Lines sessions = r.starting("session");
    ASSERT_EQ(sessions.size(), 1u) << testing::PrintToString(r.lines);
    // Only the start is compared; the number that ends a session line is left open.
    EXPECT_EQ(sessions[0].rfind(R"(session "FVP.EXE" "CMD.EXE" " /C FVP.EXE "C:\docs\x.txt"" )", 0), 0u) << sessions[0];
}

// Execute starts the program where the search left the current directory,
// not in the program's own.
TEST_F(Edition221, ExecuteKeepsTheCurrentDirectory)
{
    tree.file("home/tools/run", RECORDER);
    // The recorder is a shell script started directly, so it needs the execute permission.
    chmod(tree.host("home/tools/run").c_str(), 0755);
    Outcome r = run({"C:run"}, "click 200\ndblclick 110 0\n");
    EXPECT_EQ(r.starting("session"), Lines{R"(session "C:\tools\run" "C:\tools\run" "" 0)"});
    // With no arguments the recorder writes its working directory and nothing else. That has to be
    // home, the root of C:, and not home/tools where the program lies.
    EXPECT_EQ(recorded("home/tools/run"), tree.host("home") + "\n");
}

TEST_F(Edition221, AFailingCommandTellsItsReturnCodeAndTheWholeTextStarted)
{
    Outcome r = run({"C:\\docs\\*.txt"}, "click 203\ndblclick 110 0\ntype 257 nosuchprogram @\nkey Enter\n");
    // The blank after the path stands where the marker was.
    const std::string started = R"(START /C NOSUCHPROGRAM "C:\docs\x.txt" )";
    const Lines systems = r.starting("system");
    ASSERT_EQ(systems.size(), 1u) << testing::PrintToString(r.lines);
    const std::string head = "system \"" + started + "\" ";
    ASSERT_EQ(systems[0].rfind(head, 0), 0u) << systems[0];
    // The return code is whatever follows the quoted command, so its value is not fixed here. It
    // must not be 0, and the message must begin with the same number.
    const std::string rc = systems[0].substr(head.size());
    ASSERT_NE(rc, "0");
    EXPECT_EQ(r.starting("msgbox"), Lines{"msgbox \"FOSSIK Notice\" \"" + rc + " = RC from " + started + "\""});
}

// The count was 16 bits wide: past 32,767 matches it went negative. Every
// match counts, though the list holds no more than 32,767 lines.
TEST_F(Edition221, MatchesBeyondTheListAreCountedAndShownWhole)
{
    // 33 more than the list can hold. Kept in 16 signed bits, this count would read -32736.
    constexpr int FILES = 32800;
    tree.dir("home/many");
    for (int k = 0; k < FILES; ++k) {
        // Makes an empty file, as only the names matter to the search. Each is closed at once, so
        // the loop never holds more than one open.
        FILE *file = fopen(tree.host("home/many/f" + std::to_string(k)).c_str(), "w");
        ASSERT_NE(file, nullptr);
        fclose(file);
    }
    Outcome r = run({"C:\\many\\f*"}, "dump\n");
    const Lines dump = r.dump();
    EXPECT_EQ(list_lines(dump).size(), 32767u);
    const std::string status =
        STATUS + "\"Search Complete... " + std::to_string(FILES) + " file(s) found." + BLANKS + "\"";
    // The status must match as a whole line, with the full 32800 in it, although the list stops at
    // 32767.
    EXPECT_NE(std::find(dump.begin(), dump.end(), status), dump.end());
}

} // namespace
