// The double-click actions and the File Command dialog, in the real program:
// sessions really start and commands really run; the headless driver prints
// each session, command and tone.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;

// Records its working directory and each argument, one a line.
const std::string RECORDER =
    "#!/bin/sh\npwd > \"$0.out.tmp\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.out.tmp\"\n"
    "mv \"$0.out.tmp\" \"$0.out\"\n";

// Each test gets a fresh tree with a profile, two recorder programs and one document, runs the
// program on it with arguments and a script, and checks the lines printed. Numbers in the scripts
// are control ids from ids.h: 110 is the list, followed by a line's index from 0; 200 to 203
// choose Execute, Edit, Browse and Command; 211 switches the display of found text; 257 is the
// command entry. Ids 1 and 2 exist in both dialogs, so their meaning depends on which one is open.
class Actions : public testing::Test {
protected:
    void SetUp() override
    {
        tree.dir("bin");
        // ReadProfile takes the first line as the browse program and the second as the editor; a
        // test that needs other names writes this file again before its run.
        tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\n");
        program("bin/browse");
        program("bin/edit");
        tree.file("home/docs/note.txt", "a note");
    }
    void program(const std::string &relative)
    {
        tree.file(relative, RECORDER);
        // A recorder must be executable to start as a session; note.txt gets no such bit, and
        // Execute is refused on it.
        chmod(tree.host(relative).c_str(), 0755);
    }
    // What a recorder wrote, once the detached session has written it.
    Lines recorded(const std::string &relative)
    {
        const std::string path = tree.host(relative + ".out");
        // Waits at most 200 times 50 ms, that is 10 seconds. The recorder writes a .tmp file and
        // renames it at the end, so a .out that exists is already complete.
        for (int k = 0; k < 200 && !std::filesystem::exists(path); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Lines lines;
        std::string text = tree.read(relative + ".out");
        for (size_t at = 0; at < text.size();) {
            // Without a closing LF, end is npos: substr then takes the rest of the text and the
            // loop ends.
            size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
    Outcome run(const Lines &args, const std::string &script) { return run_program(tree, args, script); }
    static bool has(const Lines &lines, const std::string &line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static bool has(const Outcome &r, const std::string &line) { return has(r.lines, line); }

    TempTree tree;
};

TEST_F(Actions, BrowseAndEditStartTheirProgramsOnThePathAndClearTheSelection)
{
    // initialise sets the action to Browse, so the first double-click browses and the one after
    // click 201 edits.
    Outcome r = run({"C:\\docs\\*.txt"}, "dblclick 110 0\nclick 201\ndblclick 110 0\ndump\n");
    // Each start gives two tones, 1440 then 1760, so two sessions give four lines.
    EXPECT_EQ(r.starting("beep"), (Lines{"beep 1440 40", "beep 1760 40", "beep 1440 40", "beep 1760 40"}));
    // The recorder writes its working directory before its arguments: the session started in the
    // file's own directory, with the file's path as its only argument.
    EXPECT_EQ(recorded("bin/edit"), (Lines{tree.host("home/docs"), tree.host("home/docs/note.txt")}));
    EXPECT_TRUE(has(r, R"(session "browse" "CMD.EXE" " /C browse "C:\docs\note.txt"" 0)"))
        << testing::PrintToString(r.lines);
    EXPECT_EQ(recorded("bin/browse"), (Lines{tree.host("home/docs"), tree.host("home/docs/note.txt")}));
    for (const std::string &line : r.dump())
        EXPECT_EQ(line.find(" selected"), std::string::npos) << line;
}

TEST_F(Actions, EditWithAMissingEditorSaysSo)
{
    // QUIET sets noisy to 0, which is why no beep line may appear.
    tree.file("home/FOSSIK.PRO", "browse\nnosuchedit\nMAXIMIZE\nQUIET\n");
    Outcome r = run({"C:\\docs\\*.txt"}, "click 201\ndblclick 110 0\n");
    EXPECT_TRUE(r.starting("beep").empty());
    EXPECT_EQ(r.starting("msgbox"), Lines{R"(msgbox "FOSSIK Notice" "RC= 2 from nosuchedit. Probable cause: Editor )"
                                          R"(nosuchedit not found.  Please verify that FOSSIK.PRO is valid.")"});
}

TEST_F(Actions, FailedStartsSayWhatFailed)
{
    tree.file("home/FOSSIK.PRO", "nosuchbrowser\nedit\nMAXIMIZE\nQUIET\n");
    // The first double-click browses with a program that does not exist (2, file not found); the
    // second executes a text file (5, access denied).
    Outcome r = run({"C:\\docs\\*.txt"}, "dblclick 110 0\nclick 200\ndblclick 110 0\n");
    EXPECT_EQ(
        r.starting("msgbox"),
        (Lines{R"(msgbox "FOSSIK Notice" "RC= 2 from nosuchbrowser. Probable cause: Browse program nosuchbrowser )"
               R"(not found.  Please verify that FOSSIK.PRO is valid.")",
               // note.txt is no program: it may not be run.
               R"(msgbox "FOSSIK Notice" "5 = RC from DosStartSesssion C:\docs\note.txt")"}));
}

TEST_F(Actions, ExecuteRunsTheFileInItsDirectoryAndCommandFilesThroughTheProcessor)
{
    program("home/tools/run");
    program("home/tools/low.cmd");
    program("home/tools/SETUP.CMD");
    // Three double-clicks cover all three files, so the checks below do not depend on the list's
    // order.
    Outcome r = run({"C:\\tools\\*"}, "click 200\ndblclick 110 0\ndblclick 110 1\ndblclick 110 2\n");
    // A single recorded line means that Execute passed no argument.
    EXPECT_EQ(recorded("home/tools/run"), Lines{tree.host("home/tools")});
    EXPECT_EQ(recorded("home/tools/SETUP.CMD"), Lines{tree.host("home/tools")});
    EXPECT_TRUE(has(r, R"(session "C:\tools\run" "C:\tools\run" "" 0)")) << testing::PrintToString(r.lines);
    // Only ".CMD" in upper case makes a command file.
    EXPECT_TRUE(has(r, R"(session "C:\tools\low.cmd" "C:\tools\low.cmd" "" 0)")) << testing::PrintToString(r.lines);
    EXPECT_TRUE(has(r, R"(session "C:\tools\SETUP.CMD" "CMD.EXE" " /C "C:\tools\SETUP.CMD"" 0)"))
        << testing::PrintToString(r.lines);
}

TEST_F(Actions, AFoundTextLineOnlyBeeps)
{
    Outcome r = run({"C:\\docs\\*.txt", "note"}, "click 211\nclick 1\ndblclick 110 0\ndump\n");
    EXPECT_EQ(r.starting("beep"), Lines{"beep 400 200"});
    EXPECT_TRUE(r.starting("session").empty());
    // The found text's 15 characters and 65 blanks make 80. The line stays selected, unlike one
    // that was browsed.
    EXPECT_TRUE(has(r.dump(), "    0 \"-------> a note" + std::string(65, ' ') + "\" selected"))
        << testing::PrintToString(r.dump());
}

// Browse acts on the line double-clicked or entered, whatever is selected
// above it: it once took the first selected line, and a found-text line
// selected there made every double-click only beep.
TEST_F(Actions, BrowseActsOnTheLineDoubleClickedOrEnteredWhateverIsSelected)
{
    tree.file("home/docs/a.txt", "a note");
    tree.file("home/docs/b.txt", "a note");
    for (const char *name : {"home/docs/a.txt", "home/docs/b.txt", "home/docs/note.txt"})
        tree.touch(name, 2023, 7, 1, 12, 0, 0);
    // Each file's found-text line comes before its hit line: 1 a.txt,
    // 3 b.txt, 5 note.txt.
    struct Case {
        const char *what;
        const char *script;
    } const cases[] = {
        {"a hit line selected above", "select 110 1\ndblclick 110 3\n"},
        {"a found-text line selected above", "select 110 0\ndblclick 110 3\n"},
        {"Enter on the cursor line, nothing selected", "select 110 2\nselect 110 2\nkey Down Enter\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = run({"C:\\docs\\*.txt", "note"}, "click 211\nclick 1\n" + std::string(c.script) + "dump\n");
        EXPECT_TRUE(r.starting("beep 400").empty()) << testing::PrintToString(r.lines);
        EXPECT_EQ(r.starting("session"), Lines{R"(session "browse" "CMD.EXE" " /C browse "C:\docs\b.txt"" 0)"});
        for (const std::string &line : r.dump())
            EXPECT_EQ(line.find(" selected"), std::string::npos) << line;
    }
}

// Right after a search the list's cursor is on its first line: Enter acts
// on the newest file, shown at the top, and Down moves on to the next line.
// The hit lines come in name order and each newer one goes in above the
// others, which once took the cursor down to the oldest file's line.
TEST_F(Actions, AfterASearchEnterInTheListActsOnItsFirstLine)
{
    const char *const names[] = {"a.txt", "b.txt", "c.txt", "d.txt"};
    for (int k = 0; k < 4; ++k) {
        tree.file(std::string("home/found/") + names[k], "x");
        tree.touch(std::string("home/found/") + names[k], 2020 + k, 1, 1, 0, 0, 0);
    }
    // From the file-name entry, where the search leaves the focus, to the list.
    std::string to_list = "key";
    for (int k = 0; k < 9; ++k)
        to_list += " Tab";
    struct Case {
        const char *keys;
        const char *cursor_line;
        const char *browsed;
    } const cases[] = {
        {"Enter", "    cursor 0", "d.txt"},
        {"Down Enter", "    cursor 1", "c.txt"},
        {"End Home Enter", "    cursor 0", "d.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        Outcome r = run({"C:\\found\\*.txt"}, to_list + "\nkey " + c.keys + "\ndump\n");
        EXPECT_TRUE(has(r.dump(), "  110 list \"\" focus")) << testing::PrintToString(r.dump());
        EXPECT_TRUE(has(r.dump(), c.cursor_line)) << testing::PrintToString(r.dump());
        EXPECT_EQ(r.starting("session"), Lines{"session \"browse\" \"CMD.EXE\" \" /C browse \"C:\\found\\" +
                                               std::string(c.browsed) + "\"\" 0"});
    }
}

// A file name must never change what a command does.
TEST_F(Actions, EraseRemovesExactlyTheSelectedFilesWhateverTheirNames)
{
    // In name order, as the list shows them with Display Found Text on.
    const Lines names = {"a b.txt",  "back`touch SENT`.txt", "dollar$(touch SENT).txt", "it's.txt",
                         "keep.txt", "new\nline.txt",        "semi;colon.txt"};
    for (const std::string &name : names)
        tree.file("home/f/" + name, "x");
    // Indexes follow the order of names: 0 to 3, 5 and 6 are selected, the double-click adding 0,
    // and only 4, keep.txt, is left out. The one typed command runs for each selected file.
    Outcome r = run({}, "click 211\nclick 203\ntype 100 C:\\f\\*.txt\nkey Enter\n"
                        "select 110 1\nselect 110 2\nselect 110 3\nselect 110 5\nselect 110 6\ndblclick 110 0\n"
                        "type 257 ERASE @\nkey Enter\n");
    Lines left;
    for (const auto &entry : std::filesystem::directory_iterator(tree.host("home/f")))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, Lines{"keep.txt"});
    // A shell that expanded the backquotes or the $( ) in a name would run touch and leave SENT
    // behind, in whichever directory the command ran.
    EXPECT_FALSE(std::filesystem::exists(tree.host("home/SENT")));
    EXPECT_FALSE(std::filesystem::exists(tree.host("home/f/SENT")));
    EXPECT_TRUE(has(r, R"(system "ERASE "C:\f\a b.txt" " 0)")) << testing::PrintToString(r.lines);
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
}

// A double quote in a path is doubled inside the command processor's quotes,
// so the file is acted on like any other and "C:\f\q" below is never erased
// in its place.
TEST_F(Actions, APathWithADoubleQuoteIsActedOnLikeAnyOther)
{
    tree.file("home/f/q", "decoy");
    tree.file("home/f/q\" r.txt", "x");
    Outcome r = run({"C:\\f\\*.txt"}, "click 203\ndblclick 110 0\ntype 257 ERASE @\nkey Enter\nclick 202\n");
    EXPECT_TRUE(std::filesystem::exists(tree.host("home/f/q")));
    EXPECT_FALSE(std::filesystem::exists(tree.host("home/f/q\" r.txt")));
    EXPECT_EQ(r.starting("system"), Lines{R"(system "ERASE "C:\f\q"" r.txt" " 0)"});
    EXPECT_TRUE(r.starting("msgbox").empty()) << testing::PrintToString(r.lines);
}

struct CommandCase {
    const char *typed;
    const char *system; // the line the command gives
};

// GoogleTest finds this by argument-dependent lookup and shows the typed command for a case, where
// it would otherwise print the struct's bytes.
void PrintTo(const CommandCase &c, std::ostream *os) { *os << c.typed; }

// Inherits the tree and SetUp of Actions, so each case runs in a tree of its own.
class FileCommand : public Actions, public testing::WithParamInterface<CommandCase> {};

TEST_P(FileCommand, PutsThePathAtTheMarker)
{
    Outcome r = run({"C:\\docs\\*.txt"},
                    "click 203\ndblclick 110 0\ntype 257 " + std::string(GetParam().typed) + "\nkey Enter\ndump\n");
    EXPECT_EQ(r.starting("system"), Lines{GetParam().system});
}

// With no marker the quoted path goes after the command and a blank. At "@" the path takes the
// marker's place with a blank after it, so the blank typed before /x makes two. In "true /W" the
// slash itself is the marker: the path replaces it and the W follows.
INSTANTIATE_TEST_SUITE_P(Markers, FileCommand,
                         testing::Values(CommandCase{"true", R"(system "true "C:\docs\note.txt"" 0)"},
                                         CommandCase{"true @ /x", R"(system "true "C:\docs\note.txt"  /x" 0)"},
                                         CommandCase{"true /W", R"(system "true "C:\docs\note.txt" W" 0)"}));

struct EraseLinesCase {
    const char *what;
    const char *typed;
    Lines files; // under home/d, every one's line selected
    Lines lines; // the list's lines after, sorted: the name as shown, " selected" where it is
    Lines kept;  // the files still there
};

void PrintTo(const EraseLinesCase &c, std::ostream *os) { *os << c.what; }

class EraseLines : public Actions, public testing::WithParamInterface<EraseLinesCase> {};

// After ERASE or DEL, however typed, a line goes exactly when its file is
// gone; one whose file is still there stays selected. Any other command
// keeps every line. The test once looked at the typed text's first letters:
// " ERASE @" kept the lines of erased files, and "deluser @" or an ERASE
// that failed dropped the lines of files still there.
TEST_P(EraseLines, GoExactlyWhenTheirFilesAreGone)
{
    const EraseLinesCase &c = GetParam();
    // Another program whose name begins with DEL, which leaves every file.
    tree.file("bin/deluser", "#!/bin/sh\nexit 0\n");
    chmod(tree.host("bin/deluser").c_str(), 0755);
    for (const std::string &name : c.files)
        tree.file("home/d/" + name, "x");
    std::string script = "click 203\n";
    for (size_t i = 1; i < c.files.size(); ++i)
        script += "select 110 " + std::to_string(i) + "\n";
    script += "dblclick 110 0\ntype 257 " + std::string(c.typed) + "\nkey Enter\ndump\n";
    Outcome r = run_program(tree, {"C:\\d\\*"}, script, {{}, std::chrono::seconds(20)});

    ASSERT_EQ(r.starting("system").size(), c.files.size()) << testing::PrintToString(r.lines);
    Lines lines;
    for (const std::string &line : r.dump()) {
        const size_t at = line.find("C:\\d\\"), close = line.rfind('"');
        if (line.rfind("    ", 0) != 0 || at == std::string::npos || close < at) continue;
        lines.push_back(line.substr(at + 5, close - at - 5) + line.substr(close + 1));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(r.lines);
    Lines kept;
    for (const std::string &name : c.files)
        if (std::filesystem::exists(tree.host("home/d/" + name))) kept.push_back(name);
    EXPECT_EQ(kept, c.kept);
}

const Lines AB = {"a.txt", "b.txt"};
// Two names that show alike, "t?": ERASE is refused on both. Needs the
// layer.
const Lines LOOKALIKES = {std::string("t\x01"), std::string("t\x02"), "z.txt"};

INSTANTIATE_TEST_SUITE_P(
    Commands, EraseLines,
    testing::Values(EraseLinesCase{"ERASE after a blank", " ERASE @", AB, {}, {}},
                    EraseLinesCase{"erase in lower case", "erase @", AB, {}, {}},
                    EraseLinesCase{"DEL", "DEL @", AB, {}, {}},
                    EraseLinesCase{"DEL in quotes", "\"DEL\" @", AB, {}, {}},
                    EraseLinesCase{"another program beginning with DEL", "deluser @", AB, {"a.txt", "b.txt"}, AB},
                    // The first command erases b.txt too; its own then fails.
                    EraseLinesCase{"a file erased already", "DEL @ C:\\d\\b.txt", AB, {}, {}},
                    // Names xC:\d\a.txt and xC:\d\b.txt, which are not there.
                    EraseLinesCase{"an ERASE that fails", "DEL x@", AB, {"a.txt selected", "b.txt selected"}, AB},
                    EraseLinesCase{"an ERASE refused for some lines",
                                   "ERASE @",
                                   LOOKALIKES,
                                   {"t? selected", "t? selected"},
                                   {std::string("t\x01"), std::string("t\x02")}}));

TEST_F(Actions, AFailingCommandSaysSoAndTheLinesOfErasedFilesGo)
{
    tree.file("home/docs/other.txt", "x");
    Outcome r = run({"C:\\docs\\*.txt"}, "click 211\nclick 203\nclick 1\nselect 110 1\ndblclick 110 0\n"
                                         "type 257 del @ && false\nkey Enter\ndump\n");
    Lines msgs = r.starting("msgbox");
    ASSERT_EQ(msgs.size(), 2u) << testing::PrintToString(r.lines);
    EXPECT_EQ(msgs[0], R"(msgbox "FOSSIK Notice" "Error Executing: del "C:\docs\note.txt"  && false")");
    for (const std::string &line : r.dump())
        if (line.rfind("    ", 0) == 0) ADD_FAILURE() << "a line stayed: " << line;
}

TEST_F(Actions, ALeadingBlankKeepsTheLinesAndCancelKeepsTheSelection)
{
    tree.file("home/docs/other.txt", "x");
    // The second blank after 257 belongs to the command and is its leading blank. Both files are
    // then selected again, and click 2 cancels the File Command dialog.
    Outcome r = run({"C:\\docs\\*.txt"}, "click 211\nclick 203\nclick 1\nselect 110 1\ndblclick 110 0\n"
                                         "type 257  true\nkey Enter\n"
                                         "select 110 0\ndblclick 110 1\nclick 2\ndump\n");
    Lines dump = r.dump();
    // One command for each file from the first round; the cancelled round adds none.
    EXPECT_EQ(r.starting("system").size(), 2u) << testing::PrintToString(r.lines);
    size_t selected = std::count_if(dump.begin(), dump.end(),
                                    [](const std::string &l) { return l.find(" selected") != std::string::npos; });
    EXPECT_EQ(selected, 2u) << testing::PrintToString(dump);
}

TEST_F(Actions, CancelBetweenCommandsLeavesTheRestSelected)
{
    tree.file("home/docs/other.txt", "x");
    tree.file("home/docs/third.txt", "x");
    // Three lines are selected and Cancel arrives after the first command: one system line is
    // printed, that command's line is deselected and the other two stay selected.
    Outcome r = run({"C:\\docs\\*.txt"}, "click 211\nclick 203\nclick 1\nselect 110 1\nselect 110 2\ndblclick 110 0\n"
                                         "type 257 true\nkey Enter\nnow click 2\ndump\n");
    EXPECT_EQ(r.starting("system").size(), 1u) << testing::PrintToString(r.lines);
    Lines dump = r.dump();
    EXPECT_EQ(std::count_if(dump.begin(), dump.end(),
                            [](const std::string &l) { return l.find(" selected") != std::string::npos; }),
              2)
        << testing::PrintToString(dump);
}

TEST_F(Actions, FoundTextLinesAreSkippedAndDeselected)
{
    tree.file("home/docs/other.txt", "another note");
    Outcome r = run({"C:\\docs\\*.txt", "note"}, "click 211\nclick 203\nclick 1\nselect 110 2\ndblclick 110 1\n"
                                                 "type 257 true\nkey Enter\ndump\n");
    EXPECT_EQ(r.starting("system"), Lines{R"(system "true "C:\docs\note.txt"" 0)"});
    for (const std::string &line : r.dump())
        EXPECT_EQ(line.find(" selected"), std::string::npos) << line;
}

// The line double-clicked with Command chosen is always among the files the
// command runs on. A double-click on a line selected before toggled it off,
// and with no other line selected nothing at all happened.
TEST_F(Actions, CommandRunsOnTheLineDoubleClickedWhateverItsSelection)
{
    tree.file("home/docs/other.txt", "x");
    const std::string note = R"(system "true "C:\docs\note.txt"" 0)";
    const std::string other = R"(system "true "C:\docs\other.txt"" 0)";
    struct Case {
        const char *what;
        const char *script;
        Lines systems;
    } const cases[] = {
        {"selected before, alone", "select 110 0\ndblclick 110 0\n", {note}},
        {"selected before, with another", "select 110 0\nselect 110 1\ndblclick 110 0\n", {note, other}},
        {"Enter on the cursor line, unselected", "select 110 0\nselect 110 0\nkey Enter\n", {note}},
        {"unselected before", "dblclick 110 1\n", {other}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = run({"C:\\docs\\*.txt"},
                        "click 211\nclick 203\nclick 1\n" + std::string(c.script) + "type 257 true\nkey Enter\ndump\n");
        EXPECT_EQ(r.starting("beep"), (Lines{"beep 1440 40", "beep 1760 40"}));
        EXPECT_EQ(r.starting("system"), c.systems) << testing::PrintToString(r.lines);
        for (const std::string &line : r.dump())
            EXPECT_EQ(line.find(" selected"), std::string::npos) << line;
    }
}

TEST_F(Actions, EnterOnAnEmptyCommandLeavesTheDialogOpen)
{
    Outcome r = run({"C:\\docs\\*.txt"}, "click 203\ndblclick 110 0\nkey Enter\ndump\n");
    // An assertion that stops the test, as the next line reads the dump's first element.
    ASSERT_FALSE(r.dump().empty());
    // rfind from position 0 tests for a prefix: the dump must open with the File Command window.
    EXPECT_EQ(r.dump()[0].rfind("window \"File Command\"", 0), 0u) << r.dump()[0];
    EXPECT_TRUE(r.starting("system").empty());
}

} // namespace
