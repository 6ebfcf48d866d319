// The search dialog, loaded from the real template and driven in-process:
// initialisation, Search and NoClear, the options, the selection, the list
// width, the pictures, Cancel and close.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search_dialog_proc.h"
#include "engine_fixture.h"
#include "headless.h"
#include "ids.h"
#include "state.h"

namespace {

// SetUp maps a small tree as drive C:, and each test then loads the dialog with open, drives it by
// messages and reads the outcome from its controls and from the global state. Posted messages wait
// until run dispatches them, while sent ones are handled before the call returns. The dialog code
// and the tests share globals such as hwndFrame and minflag, so TearDown resets them. A test that
// needs other starting values sets them before open.
class SearchDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // Of these files two hold "hello" when case is ignored, and only readme.txt holds it in
        // exactly that case. The counts expected below rest on this.
        dated_file(tree, "c/readme.txt", "hello world", 1990, 1, 23, 14, 5, 38);
        dated_file(tree, "c/docs/x.txt", "say HeLLo there", 2001, 1, 1, 0, 0, 0);
        dated_file(tree, "c/docs/my notes.txt", "nothing", 2002, 1, 1, 0, 0, 0);
        map_drives("C=" + tree.host("c"), tree.host("c"));
        take_messages();
    }
    void TearDown() override
    {
        // The window goes first, then the messages still queued, so that none reaches the next
        // test's dialog. The handle is null when loading failed.
        if (hwndFrame) WinDestroyWindow(hwndFrame);
        drain_queue();
        reset_state();
    }

    // Loads the dialog as start-up does, then lets the queued work run.
    void open(USHORT minimise = 0)
    {
        // Set before loading, because WM_INITDLG is handled inside WinLoadDlg.
        minflag = minimise;
        hwndFrame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, SEARCHDLGPROC, 0, 250, nullptr);
        ASSERT_NE(hwndFrame, NULLHANDLE);
        WinSetWindowText(hwndFrame, szTitle);
        picon2 = WinLoadPointer(HWND_DESKTOP, 0, 254);
        picon1 = WinLoadPointer(HWND_DESKTOP, 0, 255);
        run();
    }

    // Dispatches until nothing is left; true when WM_QUIT came.
    bool run()
    {
        QMSG qmsg;
        // Peeking first keeps WinGetMsg from waiting on an empty queue. It also shows WM_QUIT
        // before it is dispatched; that message is still removed, or the next run would stop on it
        // at once.
        while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE)) {
            if (qmsg.msg == WM_QUIT) {
                WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0);
                return true;
            }
            WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0);
            WinDispatchMsg(hab, &qmsg);
        }
        return false;
    }

    // Follow-up messages that the command posts are dispatched too before this returns. The result
    // of run is dropped, so a test of closing calls run itself.
    void press(USHORT id)
    {
        WinPostMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        run();
    }

    // Gives 0 for unchecked and 1 for checked, so several buttons can be added up and compared
    // with 0.
    USHORT checked(USHORT id)
    {
        return SHORT1FROMMR(WinSendDlgItemMsg(hwndFrame, id, BM_QUERYCHECK, MPVOID(), MPVOID()));
    }

    std::string text(USHORT id)
    {
        char buffer[CCHLINE];
        WinQueryDlgItemText(hwndFrame, id, sizeof buffer, buffer);
        return buffer;
    }

    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        SHORT n = SHORT1FROMMR(WinSendDlgItemMsg(hwndFrame, IDD_LIST, LM_QUERYITEMCOUNT, MPVOID(), MPVOID()));
        for (SHORT k = 0; k < n; ++k) {
            char line[CCHLINE];
            // The second half of mp1 is the size of the buffer, so a longer line comes back cut
            // rather than overrunning it.
            WinSendDlgItemMsg(hwndFrame, IDD_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(k, sizeof line), MPFROMP(line));
            out.emplace_back(line);
        }
        return out;
    }

    // Tests read ItemText right after this without calling run, so the dialog must handle the
    // selection within the send. FALSE for on takes the selection away.
    void select(SHORT index, BOOL on = TRUE)
    {
        WinSendDlgItemMsg(hwndFrame, IDD_LIST, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(on));
    }

    bool minimised() { return (WinQueryWindowULong(hwndFrame, QWL_STYLE) & WS_MINIMIZED) != 0; }

    LONG width(HWND hwnd)
    {
        // The rectangle is in the window's own coordinates, where the left edge is 0, so xRight is
        // the width.
        RECTL rect;
        WinQueryWindowRect(hwnd, &rect);
        return rect.xRight;
    }

    TempTree tree;
};

TEST_F(SearchDialog, OpensWithTheOptionsOfTheFlags)
{
    open();
    EXPECT_EQ(checked(IDD_BROWSE), 1);
    EXPECT_EQ(checked(IDD_EDIT) + checked(IDD_EXECUTE) + checked(IDD_COMMAND), 0);
    EXPECT_EQ(checked(IDD_SUBDIRS), 1);
    EXPECT_EQ(checked(IDD_IGNORECASE), 1);
    EXPECT_EQ(checked(IDD_DISPLAYTEXT), 0);
    EXPECT_EQ(text(IDD_STATUS), "Double-click on any files found to perform Action.");
    // 3 goes with Browse; choosing Execute makes it 1.
    EXPECT_EQ(actionflag, 3);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), WinWindowFromID(hwndFrame, IDD_FILENAME));
    EXPECT_FALSE(minimised());
    char title[80];
    WinQueryWindowText(hwndFrame, sizeof title, title);
    EXPECT_STREQ(title, "FOSSIK");
}

TEST_F(SearchDialog, MinimisesAtStartWithoutArguments)
{
    open(1);
    EXPECT_TRUE(minimised());
    EXPECT_TRUE(lines().empty());
}

TEST_F(SearchDialog, SearchesAtOnceWithArgumentsAndStaysOpen)
{
    // Minimising is asked for here too, but arguments take precedence. Their texts move to the
    // entry fields, and numparms and searchfor are cleared.
    numparms = 3;
    strcpy(szLocation, "c:*.txt");
    strcpy(searchfor, "hello");
    open(1);
    EXPECT_FALSE(minimised());
    EXPECT_EQ(text(IDD_FILENAME), "c:*.txt");
    EXPECT_EQ(text(IDD_SEARCHTEXT), "hello");
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(numparms, 0);
    EXPECT_STREQ(searchfor, "");
}

TEST_F(SearchDialog, SearchFollowsIgnoreCaseAndNoClearAddsLines)
{
    open();
    WinSetDlgItemText(hwndFrame, IDD_FILENAME, "c:*.txt");
    WinSetDlgItemText(hwndFrame, IDD_SEARCHTEXT, "Hello");
    press(IDD_SEARCH);
    EXPECT_EQ(lines().size(), 2u);
    // With case now significant, "Hello" matches neither "hello" nor "HeLLo", so the next search
    // leaves the list empty.
    WinSendDlgItemMsg(hwndFrame, IDD_IGNORECASE, BM_CLICK, MPVOID(), MPVOID());
    run();
    EXPECT_EQ(caseflag, 0);
    press(IDD_SEARCH);
    EXPECT_TRUE(lines().empty());
    WinSetDlgItemText(hwndFrame, IDD_SEARCHTEXT, "hello");
    // Exact "hello" is in readme.txt alone, so each press adds one line: 0 + 1 + 1 = 2.
    press(IDD_NOCLEAR);
    press(IDD_NOCLEAR);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(SearchDialog, AnEmptyLocationIsRefusedBySearchAndIgnoredByNoClear)
{
    open();
    WinSetDlgItemText(hwndFrame, IDD_FILENAME, "c:*.txt");
    press(IDD_SEARCH);
    WinSetDlgItemText(hwndFrame, IDD_FILENAME, "");
    take_messages();
    press(IDD_NOCLEAR);
    EXPECT_TRUE(take_messages().empty());
    press(IDD_SEARCH);
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"You must enter a filename to search for before search can begin."});
    // The three files of the first search are still listed: neither button clears the list when
    // the location is empty.
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(SearchDialog, TheCheckBoxesAndRadioButtonsSetTheOptions)
{
    open();
    for (USHORT id : {IDD_SUBDIRS, IDD_DISPLAYTEXT})
        WinSendDlgItemMsg(hwndFrame, id, BM_CLICK, MPVOID(), MPVOID());
    WinSendDlgItemMsg(hwndFrame, IDD_EXECUTE, BM_CLICK, MPVOID(), MPVOID());
    run();
    EXPECT_EQ(subdirflag, 0);
    EXPECT_EQ(displayflag, 1);
    EXPECT_EQ(actionflag, 1);
    EXPECT_EQ(checked(IDD_BROWSE), 0);
}

TEST_F(SearchDialog, TheSelectionKeepsThePathOfTheFirstSelectedLine)
{
    // Even with text display on, an empty search text yields just one line for each file, hence
    // three lines below.
    displayflag = 1;
    open();
    WinSetDlgItemText(hwndFrame, IDD_FILENAME, "c:*.txt");
    WinSetDlgItemText(hwndFrame, IDD_SEARCHTEXT, "");
    press(IDD_SEARCH);
    ASSERT_EQ(lines().size(), 3u); // in the order found
    select(2);
    EXPECT_STREQ(ItemText, "C:\\docs\\x.txt");
    EXPECT_EQ(IdItem, IDD_LIST);
    select(1);
    EXPECT_STREQ(ItemText, "C:\\docs\\my notes.txt");
    EXPECT_EQ(lix, 1);
    select(1, FALSE);
    EXPECT_STREQ(ItemText, "C:\\docs\\x.txt");

    WinSetDlgItemText(hwndFrame, IDD_SEARCHTEXT, "hello");
    press(IDD_SEARCH);
    select(0);
    // 20 is the length of the mark and "hello world" together; whatever follows is not compared.
    EXPECT_EQ(std::string(ItemText).substr(0, 20), " ------> hello world");
}

TEST_F(SearchDialog, TheListFollowsTheDialogsWidth)
{
    open();
    HWND list = WinWindowFromID(hwndFrame, IDD_LIST);
    EXPECT_EQ(width(list), width(hwndFrame) - 60);
    RECTL before;
    WinQueryWindowRect(list, &before);
    SWP frame;
    WinQueryWindowPos(hwndFrame, &frame);
    // With SWP_SIZE alone the position and the window order are left as they are. The list must
    // grow by the same 50 and keep its height.
    WinSetWindowPos(hwndFrame, HWND_TOP, 0, 0, static_cast<SHORT>(frame.cx + 50), frame.cy, SWP_SIZE);
    run();
    RECTL after;
    WinQueryWindowRect(list, &after);
    EXPECT_EQ(after.xRight, before.xRight + 50);
    EXPECT_EQ(after.yTop, before.yTop);
}

TEST_F(SearchDialog, MouseMovesDrawTheEyesInRunsOfSix)
{
    open();
    // Drops anything drawn while opening, so that the transcript holds one entry for each of the
    // seven moves.
    headless_clear_transcript();
    for (int k = 0; k < 7; ++k)
        WinSendMsg(hwndFrame, WM_MOUSEMOVE, MPFROM2SHORT(10, 10), MPFROM2SHORT(0, 0));
    std::vector<std::string> drawn = headless_transcript();
    ASSERT_EQ(drawn.size(), 7u);
    // The picture starts 20 left of the middle, by whole-number division: a width of 401 would
    // give 200 - 20 = 180.
    const std::string x = std::to_string(width(hwndFrame) / 2 - 20);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(drawn[k], "pointer 254 " + x + " 1");
    EXPECT_EQ(drawn[6], "pointer 255 " + x + " 1");
}

TEST_F(SearchDialog, CancelMinimisesAndCloseEndsTheLoop)
{
    open();
    press(IDD_CANCEL);
    EXPECT_TRUE(minimised());
    WinPostMsg(hwndFrame, WM_CLOSE, MPVOID(), MPVOID());
    EXPECT_TRUE(run());
}

// A path of fewer than four characters names no file: no tone, no action.
TEST_F(SearchDialog, AShortPathDoesNothingOnADoubleClick)
{
    open();
    // LIT_END is negative, so it is cast to fit the unsigned half of the parameter. The path in
    // this line, C:\, has three characters, one below the limit.
    WinSendDlgItemMsg(hwndFrame, IDD_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                      MPFROMP("90/01/23  14:05:38  1         C:\\"));
    select(0);
    headless_clear_transcript();
    // Sends the notification a list box gives on a double click. The transcript was cleared after
    // selecting, so it can hold only what this causes.
    WinSendMsg(hwndFrame, WM_CONTROL, MPFROM2SHORT(IDD_LIST, LN_ENTER),
               MPFROMHWND(WinWindowFromID(hwndFrame, IDD_LIST)));
    EXPECT_TRUE(headless_transcript().empty());
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(hwndFrame, IDD_LIST, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID())),
              0);
}

TEST_F(SearchDialog, AboutTellsTheEdition)
{
    open();
    take_messages();
    press(IDM_ABOUT);
    std::vector<std::string> shown = take_messages();
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 tests the beginning only, so the rest of the message may
    // change freely.
    EXPECT_EQ(shown[0].rfind("FOSSIK v4.30", 0), 0u);
}

} // namespace
