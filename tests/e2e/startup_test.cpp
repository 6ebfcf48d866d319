// The real program, started as a user starts it and driven by a script:
// start-up with and without arguments and profile, the dialog as it opens,
// a search typed in, the system menu, Save, the eyes, Escape and close.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;

// Compared as a whole line, including the two blanks after the full stop.
const std::string NO_PROFILE = R"(msgbox "FOSSIK Notice" "Unable to read FOSSIK.PRO.  Using programmed defaults.")";

// Each test gets a fresh home with two text files of known size and time. No profile is written
// here, so a test that needs one calls profile() before run(); without it the program shows the
// notice above.
class Program : public testing::Test {
protected:
    void SetUp() override
    {
        tree.dir("bin");
        tree.file("home/readme.txt", "hello world");
        // The time is set after the contents, because writing the file would set it to the
        // present.
        tree.touch("home/readme.txt", 1990, 1, 23, 14, 5, 38);
        tree.file("home/docs/x.txt", "say hello");
        tree.touch("home/docs/x.txt", 2001, 1, 1, 0, 0, 0);
    }
    void profile(const std::string &text) { tree.file("home/FOSSIK.PRO", text); }
    Outcome run(const Lines &args, const std::string &script) { return run_program(tree, args, script); }

    TempTree tree;
};

TEST_F(Program, WithoutArgumentsOrProfileItTellsAndStartsMinimised)
{
    Outcome r = run({}, "dump\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.lines.empty());
    // The notice has to be the very first line, so it comes before anything the script prints.
    EXPECT_EQ(r.lines[0], NO_PROFILE);
    ASSERT_FALSE(r.dump().empty());
    EXPECT_EQ(r.dump()[0].rfind("window \"FOSSIK\" minimized ", 0), 0u) << r.dump()[0];
}

TEST_F(Program, OpensWithItsControlsWhenTheProfileSaysMaximize)
{
    profile("VIEW\nEDIT\nMAXIMIZE\n");
    Outcome r = run({}, "dump\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.starting("msgbox").empty());
    // The controls in the order the dump prints them, with the checks, the chosen radio button,
    // the focus and the default button of a fresh dialog. The window line is left out, as only its
    // beginning is fixed.
    const Lines expected = {
        "  50 static \"Filename to Search For:\"",
        "  100 entry \"\" focus",
        "  50 static \"Text to Search For (if any):\"",
        "  101 entry \"\"",
        "  256 groupbox \"Search Options\"",
        "  210 check \"Search SubDirs\" checked",
        "  211 check \"Display Found Text\"",
        "  212 check \"Ignore Case\" checked",
        "  60 static \"Double-click on any files found to perform Action.\"",
        "  50 static \"Files Found:\"",
        "  202 radio \"Browse\" checked",
        "  201 radio \"Edit\"",
        "  200 radio \"Execute\"",
        "  203 radio \"Command\"",
        "  110 list \"\"",
        "  50 groupbox \"Action on Double-Click\"",
        "  1 push \" Search \" default",
        "  4 push \"NoClear\"",
        "  5 push \"Save\"",
        "  2 push \"Cancel\"",
        "end",
    };
    Lines dump = r.dump();
    // Stops the test on a different length, so that stepping past the window line below stays
    // within the dump.
    ASSERT_EQ(dump.size(), expected.size() + 1);
    EXPECT_EQ(dump[0].rfind("window \"FOSSIK\" normal ", 0), 0u) << dump[0];
    EXPECT_EQ(Lines(dump.begin() + 1, dump.end()), expected);
}

TEST_F(Program, ArgumentsSearchAtOnceAndJoinTheTextWithSingleBlanks)
{
    // Only readme.txt holds "hello world"; docs/x.txt matches the pattern but holds "say hello".
    // The count of one therefore shows that both words were searched for as a single text.
    Outcome r = run({"C:*.TXT", "hello", "world"}, "dump\n");
    Lines dump = r.dump();
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump[0].rfind("window \"FOSSIK\" normal ", 0), 0u) << dump[0];
    EXPECT_NE(std::find(dump.begin(), dump.end(), "  100 entry \"C:*.TXT\" focus"), dump.end());
    EXPECT_NE(std::find(dump.begin(), dump.end(), "  101 entry \"hello world\""), dump.end());
    EXPECT_NE(std::find(dump.begin(), dump.end(), "  60 static \"Search Complete... 1 file(s) found.            \""),
              dump.end());
}

TEST_F(Program, ALongArgumentIsCutAt119Characters)
{
    // 200 characters in all, of which the entry field keeps the first 119: "C:" and 117 times x.
    const std::string location = "C:" + std::string(198, 'x');
    Outcome r = run({location}, "dump\n");
    Lines dump = r.dump();
    EXPECT_NE(std::find(dump.begin(), dump.end(), "  100 entry \"" + location.substr(0, 119) + "\" focus"), dump.end());
}

TEST_F(Program, TypingALocationAndEnterListsTheFiles)
{
    // Two empty lines come first because MAXIMIZE stands on the profile's third line.
    profile("\n\nMAXIMIZE\n");
    Outcome r = run({}, "type 100 c:*.txt\nkey Enter\ndump\n");
    Lines dump = r.dump();
    // The year shows two digits, so 1990 gives 90 and 2001 gives 01. The size is the file's length
    // in bytes, 11 for "hello world", padded to ten columns. The lower-case c: typed above is
    // listed as C:.
    EXPECT_NE(std::find(dump.begin(), dump.end(), "    0 \"90/01/23  14:05:38  11        C:\\readme.txt\""),
              dump.end());
    EXPECT_NE(std::find(dump.begin(), dump.end(), "    1 \"01/01/01  00:00:00  9         C:\\docs\\x.txt\""),
              dump.end());
}

TEST_F(Program, SaveWritesTheListToTheHomeDirectory)
{
    profile("\n\nMAXIMIZE\n");
    // Control 1 is the Search button and 5 is Save, so the list is filled before it is written.
    Outcome r = run({}, "type 100 c:*.txt\nclick 1\nclick 5\n");
    EXPECT_EQ(r.starting("msgbox"), Lines{R"(msgbox "FOSSIK Notice" "2 list items copied to C:\FOSSAVE.FIL")"});
    // Every saved line ends in CR LF, the last one too, and reads as the list shows it.
    EXPECT_EQ(tree.read("home/FOSSAVE.FIL"), "90/01/23  14:05:38  11        C:\\readme.txt\r\n"
                                             "01/01/01  00:00:00  9         C:\\docs\\x.txt\r\n");
}

TEST_F(Program, TheSystemMenuHasAboutAndAGreyedHelp)
{
    profile("\n\nMAXIMIZE\n");
    // Two menu commands are sent but just one message box may appear, the one with the version;
    // the other command must show nothing.
    Outcome r = run({}, "menu 3\nmenu 290\n");
    Lines shown = r.starting("msgbox");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(R"(msgbox "FOSSIK Notice" "FOSSIK v4.30)", 0), 0u) << shown[0];
}

TEST_F(Program, TheEyesGlanceAsTheMouseMoves)
{
    // The dialog must be open for this, hence MAXIMIZE.
    profile("\n\nMAXIMIZE\n");
    std::string script;
    // Seven moves to the same point give seven pointer lines: the first six show pointer 254 and
    // the seventh changes to 255.
    for (int k = 0; k < 7; ++k)
        script += "move 5 5\n";
    Outcome r = run({}, script);
    Lines drawn = r.starting("pointer ");
    ASSERT_EQ(drawn.size(), 7u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(drawn[k].rfind("pointer 254 ", 0), 0u) << drawn[k];
    EXPECT_EQ(drawn[6].rfind("pointer 255 ", 0), 0u) << drawn[6];
    EXPECT_EQ(drawn[0].substr(drawn[0].size() - 2), " 1");
}

TEST_F(Program, EscapeMinimisesAndCloseEndsTheProgram)
{
    profile("\n\nMAXIMIZE\n");
    // The first dump is taken after Escape and the second after close. dump(1) is empty because no
    // second window line is printed once the dialog has gone, and the status of 0 shows that the
    // program ended by itself.
    Outcome r = run({}, "key Escape\ndump\nclose\ndump\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.dump().empty());
    EXPECT_EQ(r.dump()[0].rfind("window \"FOSSIK\" minimized ", 0), 0u) << r.dump()[0];
    EXPECT_TRUE(r.dump(1).empty());
}

} // namespace
