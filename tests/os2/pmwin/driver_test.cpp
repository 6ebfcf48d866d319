// The core keeps its side of the driver contract: it reports top-level
// windows, has built-in classes painted inside WM_PAINT, takes input the
// driver delivers and hands message boxes over.
#include <string>

#include "driver.h"
#include "pointer.h"
#include "templates.h"
#include "fixture.h"

namespace {

// Runs the core against a fake driver whose callbacks append one line each to `calls`, so a test
// compares what reached the driver, and in what order, as a list of strings. Input takes the
// opposite path: a test fills `on_poll` or `on_block`, `read_input` posts it to the core, and
// WinPeekMsg or WinGetMsg hands it back out. The callbacks capture nothing and share these globals
// with the tests, so SetUp has to reset them before each test.
std::vector<std::string> calls;
// Input the fake delivers when asked to poll, and when asked to wait.
std::vector<QMSG> on_poll, on_block;
// The answer of the `open` callback; a test sets it to false to play a driver that cannot start.
bool opens = true;

std::string named(const char *what, HWND hwnd) { return std::string(what) + " " + std::to_string(hwnd); }

// Posts the messages in their listed order, then empties the list, so each is delivered once and a
// second poll finds nothing. The time field of the QMSG is not passed on.
void deliver(std::vector<QMSG> &input)
{
    for (const QMSG &q : input)
        pm_post_input(q.hwnd, q.msg, q.mp1, q.mp2, q.ptl);
    input.clear();
}

// Designated initialisers must follow the order in which PmDriver declares its members, so a new
// callback has to go in at its own place.
const PmDriver fake = {
    .open =
        [] {
            // Logged before the answer is given, so a refused open leaves an entry too.
            calls.push_back("open");
            return opens;
        },
    .close = [] { calls.push_back("close"); },
    .window_created = [](HWND hwnd) { calls.push_back(named("created", hwnd)); },
    .window_destroyed = [](HWND hwnd) { calls.push_back(named("destroyed", hwnd)); },
    .window_shown = [](HWND hwnd, bool visible) { calls.push_back(named(visible ? "shown" : "hidden", hwnd)); },
    .window_invalid = [](HWND hwnd) { calls.push_back(named("invalid", hwnd)); },
    .paint = [](HWND hwnd,
                HPS hps) { calls.push_back(named(hps != NULLHANDLE ? "paint" : "paint without a ps", hwnd)); },
    .read_input =
        [](InputWait wait) {
            if (wait == InputWait::Poll) {
                deliver(on_poll);
                // Open even when nothing was delivered: an empty poll means no input yet, and only
                // an empty wait ends the input.
                return InputState::Open;
            }
            // Nothing more to wait for ends the input, so no test can hang.
            if (on_block.empty()) return InputState::Ended;
            deliver(on_block);
            return InputState::Open;
        },
    .message_box =
        [](HWND parent, HWND owner, PCSZ text, PCSZ caption, USHORT id, USHORT style) {
            // Both strings are appended as they come, and appending a null pointer is undefined,
            // so the core has to turn a missing text or caption into an empty string before
            // calling.
            calls.push_back("msgbox " + std::to_string(parent) + " " + std::to_string(owner) + " [" + text + "] [" +
                            caption + "] " + std::to_string(id) + " " + std::to_string(style));
            // A fixed answer, given even to an MB_OK box that has no Cancel button, so a test can
            // tell that the result came from the driver.
            return MBID_CANCEL;
        },
    .char_cell =
        [] {
            return CharCell{4, 8};
        },
    .draw_pointer =
        [](HWND hwnd, LONG x, LONG y, HPOINTER hptr) {
            calls.push_back(named("pointer", hwnd) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                            std::to_string(pm_pointer(hptr)->resource));
        },
    .set_pointer = [](HPOINTER hptr) { calls.push_back("set pointer " + std::to_string(pm_pointer(hptr)->system)); },
    .alarm = [](USHORT type) { calls.push_back("alarm " + std::to_string(type)); },
    .window_moved = [](HWND hwnd) { calls.push_back(named("moved", hwnd)); },
};

class Contract : public testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        on_poll.clear();
        on_block.clear();
        opens = true;
        // Opening logs "open"; the second clear below drops that and anything the queue's creation
        // caused, so a test starts with an empty log.
        hab = pm_initialize(fake);
        ASSERT_NE(hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab, 0), NULLHANDLE);
        calls.clear();
    }
    // The "close" logged here falls after the test's checks and is cleared by the next SetUp.
    void TearDown() override { WinTerminate(hab); }

    // The parent is also the owner and the id is always 1. Passing 0 as the style makes a window
    // that starts hidden.
    HWND create(HWND parent, PCSZ cls, ULONG style = WS_VISIBLE)
    {
        return WinCreateWindow(parent, cls, "", style, 0, 0, 100, 20, parent, HWND_TOP, 1, nullptr, nullptr);
    }

    // Dispatches until the queue is empty, pending WM_PAINTs included. The bound of 1000 keeps a
    // window that never becomes valid from looping for ever.
    void drain()
    {
        QMSG qmsg;
        for (int k = 0; k < 1000 && WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE); ++k)
            WinDispatchMsg(hab, &qmsg);
    }

    HAB hab = NULLHANDLE;
};

using Strings = std::vector<std::string>;

TEST_F(Contract, TopLevelWindowsAreReportedAndChildrenAreNot)
{
    HWND top = create(HWND_DESKTOP, WC_STATIC);
    HWND child = create(top, WC_STATIC);
    HWND hidden = create(HWND_DESKTOP, WC_STATIC, 0);
    HWND object = create(HWND_OBJECT, WC_STATIC);
    // Only creation, showing and destruction are limited to top-level windows. The child and the
    // object window still report "invalid", and the hidden window is reported created and invalid
    // but not shown.
    EXPECT_EQ(calls,
              (Strings{named("created", top), named("shown", top), named("invalid", top), named("invalid", child),
                       named("created", hidden), named("invalid", hidden), named("invalid", object)}));
    calls.clear();
    WinShowWindow(top, FALSE);
    WinShowWindow(hidden, TRUE);
    // The child is destroyed along with its parent, yet only the parent gives a "destroyed" entry.
    WinDestroyWindow(top);
    EXPECT_EQ(calls, (Strings{named("hidden", top), named("shown", hidden), named("destroyed", top)}));
    EXPECT_FALSE(WinIsWindow(hab, child));
}

TEST_F(Contract, BuiltInClassesArePaintedByTheDriverOnlyInsideWmPaint)
{
    ASSERT_TRUE(WinRegisterClass(hab, "Plain", WinDefWindowProc, 0, 0));
    HWND top = create(HWND_DESKTOP, "Plain");
    HWND text = create(top, WC_STATIC);
    HWND list = create(top, WC_LISTBOX);
    create(top, WC_STATIC, 0);
    // Paints everything just created, so that only the two changes below can add entries.
    drain();
    calls.clear();

    WinSetWindowText(text, "changed");
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("line"));
    EXPECT_EQ(calls, (Strings{named("invalid", text), named("invalid", list)})) << "nothing drawn before WM_PAINT";
    calls.clear();
    drain();
    // Each window is created at HWND_TOP, so the list lies above the text; the text, being lower,
    // is painted first.
    EXPECT_EQ(calls, (Strings{named("paint", text), named("paint", list)})) << "bottom sibling first";
}

// The first invalidation is reported and the second adds nothing. After the drain has painted the
// window, the third is reported again, which gives invalid, paint, invalid.
TEST_F(Contract, AWindowIsReportedInvalidOnceUntilPainted)
{
    HWND top = create(HWND_DESKTOP, WC_STATIC);
    drain();
    calls.clear();
    WinInvalidateRect(top, nullptr, FALSE);
    WinInvalidateRect(top, nullptr, FALSE);
    drain();
    WinInvalidateRect(top, nullptr, FALSE);
    EXPECT_EQ(calls, (Strings{named("invalid", top), named("paint", top), named("invalid", top)}));
}

// Answers WM_PAINT without beginning a paint or calling the default procedure, so nothing in it
// validates the window.
MRESULT ignores_paint(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    return msg == WM_PAINT ? nullptr : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Dispatching a WM_PAINT that the procedure ignored leaves the window valid,
// so the next invalidation is news to the driver again.
TEST_F(Contract, AnIgnoredPaintStillLeavesTheWindowValid)
{
    ASSERT_TRUE(WinRegisterClass(hab, "IgnoresPaint", ignores_paint, 0, 0));
    HWND top = create(HWND_DESKTOP, "IgnoresPaint");
    drain();
    calls.clear();
    WinInvalidateRect(top, nullptr, FALSE);
    // Had the ignored paint left the window invalid, this invalidation would have been a repeat
    // and gone unreported.
    EXPECT_EQ(calls, (Strings{named("invalid", top)}));
}

TEST_F(Contract, GetMsgWaitsForTheDriversInput)
{
    HWND top = create(HWND_OBJECT, WC_STATIC);
    // Put in the wait list, not the poll list, so the message can arrive only if WinGetMsg blocks
    // on the driver.
    on_block = {QMSG{top, WM_CHAR, MPFROMLONG(0x41), MPVOID(), 0, POINTL{5, 7}}};
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.hwnd, top);
    EXPECT_EQ(qmsg.msg, WM_CHAR);
    EXPECT_EQ(qmsg.ptl.x, 5);
    EXPECT_EQ(qmsg.ptl.y, 7);
    // Later messages carry where the pointer was last.
    WinPostMsg(top, WM_USER, MPVOID(), MPVOID());
    ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.ptl.x, 5);
    // The wait list is empty by now, so `read_input` answers Ended, which WinGetMsg turns into
    // WM_QUIT and a FALSE return.
    EXPECT_FALSE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
}

TEST_F(Contract, InputComesBeforePaint)
{
    // Visible and not yet painted, so a WM_PAINT is already due when the button press is polled;
    // the core has to ask the driver before it makes up a paint.
    HWND top = create(HWND_DESKTOP, WC_STATIC);
    on_poll = {QMSG{top, WM_BUTTON1DOWN, MPVOID(), MPVOID(), 0, POINTL{1, 1}}};
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_BUTTON1DOWN);
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_PAINT);
}

TEST_F(Contract, MessageBoxesAreTheDriversAnswer)
{
    HWND owner = create(HWND_DESKTOP, WC_STATIC);
    HWND gone = create(HWND_DESKTOP, WC_STATIC);
    // Leaves a handle that was valid once, to stand as both parent and owner of the second box.
    WinDestroyWindow(gone);
    calls.clear();
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner, "text ", "caption", 800, MB_OK | MB_ICONEXCLAMATION), MBID_CANCEL);
    EXPECT_EQ(WinMessageBox(gone, gone, nullptr, nullptr, 1, MB_OKCANCEL), MBID_CANCEL);
    // The stale parent is replaced by the desktop, 1, and the stale owner by 0. The styles arrive
    // unchanged: 32 is MB_OK with MB_ICONEXCLAMATION, 1 is MB_OKCANCEL.
    EXPECT_EQ(calls,
              (Strings{"msgbox 1 " + std::to_string(owner) + " [text ] [caption] 800 32", "msgbox 1 0 [] [] 1 1"}));
}

TEST_F(Contract, TheDriverIsOpenedOnceAndClosedAtTheEnd)
{
    // Refused before the driver is touched, as the empty log shows.
    EXPECT_EQ(pm_initialize(fake), NULLHANDLE);
    EXPECT_TRUE(calls.empty()) << "an anchor block is open already";
    ASSERT_TRUE(WinTerminate(hab));
    EXPECT_EQ(calls, (Strings{"close"}));
    opens = false;
    EXPECT_EQ(pm_initialize(fake), NULLHANDLE) << "a driver that cannot open";
    opens = true;
    // Shows that a failed open does not block a later one, and gives TearDown an anchor block to
    // terminate.
    hab = pm_initialize(fake);
    EXPECT_NE(hab, NULLHANDLE);
}

} // namespace

TEST_F(Contract, PointersAlarmsAndMovesReachTheDriver)
{
    FRAMECDATA data{sizeof(FRAMECDATA), FCF_TITLEBAR, NULLHANDLE, 0};
    HWND frame =
        WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 100, 60, NULLHANDLE, HWND_TOP, 1, &data, nullptr);
    HWND child = create(frame, WC_STATIC);
    calls.clear();

    HPS hps = WinGetPS(child);
    EXPECT_TRUE(WinDrawPointer(hps, 12, 1, WinLoadPointer(HWND_DESKTOP, 0, PTR_EYES), DP_NORMAL));
    EXPECT_TRUE(WinReleasePS(hps));
    // The handle is stale after WinReleasePS, so the call fails and adds no second "pointer"
    // entry.
    EXPECT_FALSE(WinDrawPointer(hps, 0, 0, WinLoadPointer(HWND_DESKTOP, 0, PTR_EYES), DP_NORMAL)) << "released";
    EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE)));
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
    WinSetWindowPos(child, HWND_TOP, 5, 5, 0, 0, SWP_MOVE);
    WinSetWindowPos(frame, HWND_TOP, 5, 5, 0, 0, SWP_MOVE);
    // Minimising counts as a move, which gives the second "moved" entry for the frame; moving the
    // child gave none.
    WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    // Moving and minimising may also invalidate windows; those entries are dropped because this
    // test is not about them.
    std::erase_if(calls, [](const std::string &call) { return call.starts_with("invalid"); });
    EXPECT_EQ(calls, (Strings{named("pointer", child) + " 12,1 300", "set pointer 3", "alarm 2", named("moved", frame),
                              named("moved", frame)}))
        << "only top-level windows are reported moved";
}
