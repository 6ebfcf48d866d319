// The headless driver run by a script (PMSCRIPT): typing, keys, clicks and
// list lines reaching the controls, the dump's format, `now` during a busy
// loop, the end of the script closing and then quitting, error lines, the
// scripts that are refused, and what the driver keeps of what it printed.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver.h"
#include "headless.h"
#include "pmwin.h"
#include "script.h"
#include "temptree.h"
#include "transcript.h"

namespace {

using Lines = std::vector<std::string>;

// What reached the dialog's procedure, as text, in order.
Lines events;
HAB the_hab = NULLHANDLE;
PFNWP frame_default = nullptr;
constexpr int BUSY_POLLS = 200;

void busy_loop()
{
    events.push_back("busy");
    bool aborted = false;
    for (int k = 0; k < BUSY_POLLS && !aborted; ++k) {
        QMSG qmsg;
        while (WinPeekMsg(the_hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
            WinDispatchMsg(the_hab, &qmsg);
            aborted = aborted || events.back() == "command 2";
        }
    }
    events.push_back(aborted ? "aborted" : "done");
}

MRESULT dialog_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    auto at = [&] { return std::to_string(SHORT1FROMMP(mp1)) + " " + std::to_string(SHORT2FROMMP(mp1)); };
    switch (msg) {
    case WM_COMMAND:
        events.push_back("command " + std::to_string(SHORT1FROMMP(mp1)));
        if (SHORT1FROMMP(mp1) == 1) busy_loop();
        return nullptr;
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == 110 && SHORT2FROMMP(mp1) == LN_ENTER) events.push_back("enter 110");
        break;
    case WM_MOUSEMOVE:
        events.push_back("move " + at());
        break;
    case WM_BUTTON2DOWN:
        events.push_back("down2 " + at());
        break;
    case WM_BUTTON2UP:
        events.push_back("up2 " + at());
        break;
    case WM_CLOSE:
        events.push_back("close");
        break;
    }
    return frame_default(hwnd, msg, mp1, mp2);
}

// Takes every key, so that what arrives is exactly what was sent.
MRESULT key_sink_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_CHAR) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    events.push_back("char " + std::to_string(SHORT1FROMMP(mp1)) + " " + std::to_string(SHORT1FROMMP(mp2)) + " " +
                     std::to_string(SHORT2FROMMP(mp2)));
    return MRFROMSHORT(TRUE);
}

struct Control {
    PCSZ cls;
    USHORT id;
    ULONG style;
    SHORT x, y, cx, cy;
    PCSZ text;
};

constexpr ULONG SHOWN = WS_VISIBLE;
const Control controls[] = {
    {WC_STATIC, 50, SHOWN | WS_GROUP | SS_TEXT, 4, 128, 60, 16, "Name:"},
    {WC_ENTRYFIELD, 100, SHOWN | WS_TABSTOP | ES_MARGIN, 70, 128, 120, 16, ""},
    {WC_STATIC, 51, SHOWN | WS_GROUP | SS_GROUPBOX, 4, 100, 190, 24, "Options"},
    {WC_BUTTON, 210, SHOWN | WS_TABSTOP | BS_AUTOCHECKBOX, 8, 104, 80, 16, "Deep"},
    {WC_BUTTON, 202, SHOWN | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 100, 104, 80, 16, "Browse"},
    // Three lines high, so that a later line must be scrolled to.
    {WC_LISTBOX, 110, SHOWN | WS_TABSTOP | LS_MULTIPLESEL, 4, 40, 190, 48, ""},
    {WC_BUTTON, 1, SHOWN | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, 4, 4, 60, 24, " Go "},
    {WC_BUTTON, 2, SHOWN | BS_PUSHBUTTON, 70, 4, 60, 24, "Cancel"},
    {WC_BUTTON, 3, SHOWN | WS_DISABLED | BS_PUSHBUTTON, 136, 4, 60, 24, "Help"},
};

// A dialog made by hand, so that these tests need no resource table of
// their own: a frame with the controls in creation order.
HWND make_dialog(const Lines &list_lines)
{
    HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Test", WS_VISIBLE, 20, 30, 200, 150, NULLHANDLE, HWND_TOP,
                                 300, nullptr, nullptr);
    frame_default = WinSubclassWindow(frame, dialog_proc);
    for (const Control &c : controls)
        WinCreateWindow(frame, c.cls, c.text, c.style, c.x, c.y, c.cx, c.cy, frame, HWND_BOTTOM, c.id, nullptr,
                        nullptr);
    for (const std::string &line : list_lines)
        WinSendDlgItemMsg(frame, 110, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(line.c_str()));
    WinSetActiveWindow(HWND_DESKTOP, frame);
    return frame;
}

class HeadlessScript : public testing::Test {
protected:
    void TearDown() override
    {
        if (the_hab != NULLHANDLE) {
            EXPECT_TRUE(WinTerminate(the_hab));
        }
        the_hab = NULLHANDLE;
        unsetenv("PMSCRIPT");
    }

    // Starts the window system on the script, and gives it the dialog.
    void start(const std::string &script, const Lines &list_lines = {})
    {
        tree.file("script", script);
        setenv("PMDRIVER", "headless", 1);
        setenv("PMSCRIPT", tree.host("script").c_str(), 1);
        events.clear();
        the_hab = WinInitialize(0);
        ASSERT_NE(the_hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(the_hab, 0), NULLHANDLE);
        headless_clear_transcript();
        dialog = make_dialog(list_lines);
        ASSERT_NE(dialog, NULLHANDLE);
    }

    // The program's message loop, until the script's end has quit it.
    Lines run(const std::string &script, const Lines &list_lines = {})
    {
        start(script, list_lines);
        return finish();
    }

    // The program's message loop, from a start already made.
    Lines finish()
    {
        QMSG qmsg;
        for (int handled = 0; WinGetMsg(the_hab, &qmsg, NULLHANDLE, 0, 0); ++handled) {
            if (handled == 100000) {
                ADD_FAILURE() << "the script never ends";
                break;
            }
            WinDispatchMsg(the_hab, &qmsg);
        }
        return headless_transcript();
    }

    TempTree tree;
    HWND dialog = NULLHANDLE;
};

TEST_F(HeadlessScript, TypingFillsTheEntryAndTheDumpShowsEveryControl)
{
    const std::string wide(300, 'w');
    Lines out = run("# fill in the name\n\ntype 100 a b  \ndump\n", {"first", wide, "third"});
    const Lines expected = {
        "window \"Test\" normal 200x150",
        "  50 static \"Name:\"",
        "  100 entry \"a b  \" focus",
        "  51 groupbox \"Options\"",
        "  210 check \"Deep\"",
        "  202 radio \"Browse\"",
        "  110 list \"\"",
        "    0 \"first\"",
        "    1 \"" + wide + "\"",
        "    2 \"third\"",
        "  1 push \" Go \" default",
        "  2 push \"Cancel\"",
        "  3 push \"Help\" disabled",
        "end",
    };
    EXPECT_EQ(out, expected);
}

TEST_F(HeadlessScript, ChecksAndSelectionsShowInTheDump)
{
    Lines out = run("click 210\nclick 202\nselect 110 0\nselect 110 4\ndump\n", {"a", "b", "c", "d", "e"});
    const Lines expected = {
        "  210 check \"Deep\" checked",
        "  202 radio \"Browse\" checked",
        "  110 list \"\" focus",
        "    0 \"a\" selected",
        "    1 \"b\"",
        "    2 \"c\"",
        "    3 \"d\"",
        "    4 \"e\" selected",
    };
    for (const std::string &line : expected)
        EXPECT_NE(std::find(out.begin(), out.end(), line), out.end()) << line;
}

// A focused list's cursor line follows its lines in the dump, as its mark
// shows on a screen: on the line while it is in view, nowhere while it is
// scrolled away (the wheel sets the top line as LM_SETTOPINDEX does), and
// back on it after the next key. A list without the focus shows no mark.
TEST_F(HeadlessScript, AFocusedListsCursorLineFollowsItsLines)
{
    const Lines lines = {"a", "b", "c", "d", "e", "f", "g", "h"};
    constexpr SHORT STAYS = -1;
    const struct Case {
        const char *what;
        SHORT scrolled_to; // the top line before the script, with the focus in the list
        std::string script;
        std::string after_lines;
    } cases[] = {
        {"clicked", STAYS, "select 110 2\ndump\n", "    cursor 2"},
        {"clicked, then Down", STAYS, "select 110 2\nkey Down\ndump\n", "    cursor 3"},
        {"the first line of a list never used", 0, "dump\n", "    cursor 0"},
        {"scrolled away", 5, "dump\n", "    cursor 0 out of view"},
        {"scrolled away, then Down", 5, "key Down\ndump\n", "    cursor 1"},
        {"no focus", STAYS, "select 110 2\ntype 100 x\ndump\n", "  1 push \" Go \" default"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.script, lines);
        if (c.scrolled_to != STAYS) {
            HWND list = WinWindowFromID(dialog, 110);
            WinSetFocus(HWND_DESKTOP, list);
            WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(static_cast<USHORT>(c.scrolled_to)), MPVOID());
        }
        const Lines out = finish();
        const auto last = std::find(out.begin(), out.end(), "    7 \"h\"");
        ASSERT_NE(last, out.end()) << testing::PrintToString(out);
        ASSERT_NE(last + 1, out.end());
        EXPECT_EQ(*(last + 1), c.after_lines);
        EXPECT_TRUE(WinTerminate(the_hab));
        the_hab = NULLHANDLE;
    }
}

TEST_F(HeadlessScript, WithNoActiveWindowTheDumpSaysSo)
{
    start("dump\n");
    WinDestroyWindow(dialog);
    EXPECT_EQ(headless_driver.read_input(InputWait::Block), InputState::Open);
    EXPECT_EQ(headless_transcript(), Lines{"window none"});
}

TEST_F(HeadlessScript, SelectScrollsToTheLineAndTogglesItInAMultipleSelectionList)
{
    Lines lines;
    for (int k = 0; k < 20; ++k)
        lines.push_back("line " + std::to_string(k));
    Lines out = run("select 110 15\nselect 110 1\nselect 110 15\ndump\n", lines);
    EXPECT_NE(std::find(out.begin(), out.end(), "    1 \"line 1\" selected"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "    15 \"line 15\""), out.end());
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string &l) { return l.ends_with(" selected"); }), 1);
}

TEST_F(HeadlessScript, DoubleClickOnALineIsTheListsEnter)
{
    run("dblclick 110 2\n", {"a", "b", "c", "d"});
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter 110"), 1);
}

// Only `now` commands are carried out while the program polls in a busy
// loop; the others wait until it is idle again.
TEST_F(HeadlessScript, NowPressesCancelDuringABusyLoop)
{
    struct Case {
        const char *script;
        Lines events;
    };
    const Case cases[] = {
        {"click 1\nnow click 2\n", {"command 1", "busy", "command 2", "aborted", "close"}},
        {"click 1\nclick 2\n", {"command 1", "busy", "done", "command 2", "close"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(events, c.events);
        TearDown();
    }
}

TEST_F(HeadlessScript, TheEndOfTheScriptClosesTheWindowThenEndsTheInput)
{
    start("wait\n");
    EXPECT_EQ(headless_driver.read_input(InputWait::Block), InputState::Open);
    EXPECT_TRUE(events.empty());
    // Polls neither close nor end: the program may still be busy.
    EXPECT_EQ(headless_driver.read_input(InputWait::Poll), InputState::Open);
    EXPECT_EQ(headless_driver.read_input(InputWait::Block), InputState::Open);
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(the_hab, &qmsg, NULLHANDLE, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, dialog);
    EXPECT_EQ(headless_driver.read_input(InputWait::Poll), InputState::Open);
    EXPECT_EQ(headless_driver.read_input(InputWait::Block), InputState::Ended);
    EXPECT_EQ(headless_driver.read_input(InputWait::Poll), InputState::Ended);
}

TEST_F(HeadlessScript, KeysArriveAsTheKeyboardSendsThem)
{
    const USHORT VK = KC_VIRTUALKEY, VC = KC_VIRTUALKEY | KC_CHAR;
    struct Case {
        const char *name;
        USHORT flags, chr, vkey;
    };
    const Case cases[] = {
        {"Tab", VC, '\t', VK_TAB},
        {"BackTab", VK | KC_SHIFT, 0, VK_BACKTAB},
        {"Shift+Tab", VK | KC_SHIFT, 0, VK_BACKTAB},
        {"Enter", VC, '\r', VK_NEWLINE},
        {"Escape", VC, 0x1b, VK_ESC},
        {"Space", VC, ' ', VK_SPACE},
        {"Backspace", VC, '\b', VK_BACKSPACE},
        {"Delete", VK, 0, VK_DELETE},
        {"PageDown", VK, 0, VK_PAGEDOWN},
        {"F1", VK, 0, VK_F1},
        {"F12", VK, 0, VK_F12},
        {"Shift+Left", VK | KC_SHIFT, 0, VK_LEFT},
        {"q", KC_CHAR, 'q', 0},
    };
    std::string script = "key";
    Lines expected;
    for (const Case &c : cases) {
        script += std::string(" ") + c.name;
        expected.push_back("char " + std::to_string(c.flags) + " " + std::to_string(c.chr) + " " +
                           std::to_string(c.vkey));
    }
    start(script + "\n");
    ASSERT_TRUE(WinRegisterClass(the_hab, "KeySink", key_sink_proc, 0, 0));
    HWND sink = WinCreateWindow(dialog, "KeySink", "", WS_VISIBLE, 0, 0, 4, 4, dialog, HWND_TOP, 77, nullptr, nullptr);
    WinSetFocus(HWND_DESKTOP, sink);
    EXPECT_EQ(headless_driver.read_input(InputWait::Block), InputState::Open);
    QMSG qmsg;
    while (WinPeekMsg(the_hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
        WinDispatchMsg(the_hab, &qmsg);
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(headless_transcript().empty());
}

TEST_F(HeadlessScript, MouseCommandsArriveInTheWindowsOwnCoordinates)
{
    // Between the list box and the group box: the dialog's own background.
    run("move 150 92\npress2 151 93\nrelease2 152 94\n");
    EXPECT_EQ(events, (Lines{"move 150 92", "down2 151 93", "up2 152 94", "close"}));
}

TEST_F(HeadlessScript, WindowCommandsResizeMinimiseAndRestore)
{
    Lines out = run("resize 260 180\ndump\nminimize\ndump\nrestore\ndump\n");
    Lines windows;
    for (const std::string &line : out)
        if (line.starts_with("window ")) windows.push_back(line);
    EXPECT_EQ(windows, (Lines{"window \"Test\" normal 260x180", "window \"Test\" minimized 260x180",
                              "window \"Test\" normal 260x180"}));
}

TEST_F(HeadlessScript, LinesThatCannotBeCarriedOutAreToldAndPassedOver)
{
    Lines out = run("bogus 1\n"
                    "click 999\n"
                    "# line 3 is a comment\n"
                    "select 110 3\n"
                    "select 100 0\n"
                    "key Tab Nope\n"
                    "click x\n"
                    "dump now\n"
                    "now\n"
                    "\n"
                    "resize 10\n"
                    "type 100 ok\n"
                    "dump\n",
                    {"a", "b", "c"});
    const Lines errors = {
        "error line 1: unknown command \"bogus\"",      "error line 2: no such control 999",
        "error line 4: index 3 out of range (3 lines)", "error line 5: control 100 is no list box",
        "error line 6: unknown key \"Nope\"",           "error line 7: bad number \"x\"",
        "error line 8: expected 0 arguments, got 1",    "error line 9: nothing to do now",
        "error line 11: expected 2 arguments, got 1",
    };
    ASSERT_GE(out.size(), errors.size());
    EXPECT_EQ(Lines(out.begin(), out.begin() + errors.size()), errors);
    // Nothing of a failed line was done, and the script went on.
    EXPECT_NE(std::find(out.begin(), out.end(), "  100 entry \"ok\" focus"), out.end());
}

// Standard output goes nowhere while it lives, for runs that print much.
class QuietStdout {
public:
    QuietStdout()
    {
        fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout()
    {
        fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietStdout(const QuietStdout &) = delete;
    QuietStdout &operator=(const QuietStdout &) = delete;

private:
    int saved_ = -1;
};

// Every printed line was once kept for good: each dump of a full list held
// some megabytes more. What is kept now stays within its bound, and is the
// newest lines without a gap.
TEST_F(HeadlessScript, DumpsOfAFullListKeepOnlyTheNewestLinesWithinTheBound)
{
    Lines list;
    for (int k = 0; k < 32767; ++k)
        list.push_back("line " + std::to_string(k) + " " + std::string(100, 'x'));
    std::string script;
    for (int k = 0; k < 10; ++k)
        script += "dump\n";
    Lines out;
    {
        QuietStdout quiet;
        out = run(script, list);
    }
    EXPECT_LE(headless_transcript_bytes(), TRANSCRIPT_KEPT);
    EXPECT_GT(headless_transcript_bytes(), TRANSCRIPT_KEPT / 2);
    ASSERT_GE(out.size(), 5u);
    EXPECT_EQ(Lines(out.end() - 4, out.end()),
              (Lines{"  1 push \" Go \" default", "  2 push \"Cancel\"", "  3 push \"Help\" disabled", "end"}));
    // Back from the last list line: each line the one before it in the list.
    int expected = 32766;
    for (auto line = out.end() - 5; line >= out.begin(); --line, --expected) {
        ASSERT_GE(expected, 0);
        ASSERT_EQ(*line, "    " + std::to_string(expected) + " \"" + list[static_cast<size_t>(expected)] + "\"");
        if (line == out.begin()) break;
    }
}

// A FIFO without a writer once held the start for ever, and /dev/zero was
// read for a gigabyte: only a regular file of bounded size is a script, and
// opening it never waits.
TEST_F(HeadlessScript, AScriptThatCannotBeReadIsToldAtOnceAndInputEnds)
{
    tree.fifo("fifo");
    tree.dir("directory");
    tree.link("/dev/zero", "zero-link");
    tree.file("oversized", std::string(SCRIPT_MAX + 1, '#'));
    const std::string too_large = "larger than " + std::to_string(SCRIPT_MAX) + " bytes";
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {tree.host("missing"), "No such file or directory"},
        {tree.host("fifo"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {tree.host("zero-link"), "not a regular file"},
        {tree.host("directory"), "not a regular file"},
        {tree.host("oversized"), too_large},
    };
    setenv("PMDRIVER", "headless", 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        setenv("PMSCRIPT", c.path.c_str(), 1);
        // A start that waits fails here rather than at the run's time limit.
        alarm(10);
        testing::internal::CaptureStderr();
        the_hab = WinInitialize(0);
        std::string said = testing::internal::GetCapturedStderr();
        alarm(0);
        ASSERT_NE(the_hab, NULLHANDLE);
        EXPECT_EQ(said, "error script " + c.path + ": " + c.reason + "\n");
        EXPECT_EQ(headless_driver.read_input(InputWait::Block), InputState::Ended);
        TearDown();
    }
}

// The bound itself is still a script, and its last line runs.
TEST_F(HeadlessScript, AScriptOfTheLargestSizeIsRead)
{
    const std::string last = "type 100 end\ndump\n";
    const size_t padding = SCRIPT_MAX - last.size();
    std::string script;
    for (size_t k = 0; k < padding / 64; ++k)
        script += std::string(63, '#') + "\n";
    if (padding % 64 != 0) script += std::string(padding % 64 - 1, '#') + "\n";
    script += last;
    ASSERT_EQ(script.size(), SCRIPT_MAX);
    testing::internal::CaptureStderr();
    Lines out = run(script);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(std::find(out.begin(), out.end(), "  100 entry \"end\" focus"), out.end());
}

} // namespace
