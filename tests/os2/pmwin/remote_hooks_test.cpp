// The core hands the driver what only a medium that sees other processes can
// answer: handles it does not know, the window under a desktop point, the
// capture and the clipboard. Its own windows never leave the core.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "clipboard.h"
#include "driver.h"

namespace {

// A handle that names no window of this process.
constexpr HWND FOREIGN = 0x80400007;
// The fake names this as the parent of FOREIGN and HWND_DESKTOP as the parent of this one, so
// FOREIGN lies two levels below the desktop.
constexpr HWND FOREIGN_PARENT = 0x80400003;

// The hooks under test add one line each, in the order called. Tests compare the whole list, so an
// unwanted call to the driver fails them just as a missing one does.
std::vector<std::string> calls;
// What the fake's window_at answers.
HWND under_point = NULLHANDLE;
// What its clipboard holds; empty is none.
std::string medium_clipboard;

// Lower-case digits without a prefix: 0x80400007 becomes "80400007".
std::string hex(ULONG value)
{
    char text[16];
    snprintf(text, sizeof(text), "%lx", static_cast<unsigned long>(value));
    return text;
}

std::string named(const char *what, HWND hwnd) { return std::string(what) + " " + hex(hwnd); }

// The fake and the expectations both build their lines here, so a change of format cannot make
// them differ.
std::string message(const char *what, HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    return named(what, hwnd) + " " + hex(msg) + " " + hex(LONGFROMMP(mp1)) + " " + hex(LONGFROMMP(mp2));
}

// Hooks that these tests do not look at accept everything and do nothing. The lambdas capture
// nothing, so what they record and answer lives in the variables above. Designated initialisers
// have to follow the order in which PmDriver declares its members.
const PmDriver fake = {
    .open = [] { return true; },
    .close = [] {},
    .window_created = [](HWND) {},
    .window_destroyed = [](HWND) {},
    .window_shown = [](HWND, bool) {},
    .window_invalid = [](HWND) {},
    .paint = [](HWND, HPS) {},
    .read_input = [](InputWait wait) { return wait == InputWait::Poll ? InputState::Open : InputState::Ended; },
    .message_box = [](HWND, HWND, PCSZ, PCSZ, USHORT, USHORT) { return MBID_OK; },
    .char_cell =
        [] {
            return CharCell{8, 16};
        },
    .draw_pointer = [](HWND, LONG, LONG, HPOINTER) {},
    .set_pointer = [](HPOINTER) {},
    .alarm = [](USHORT) {},
    .window_moved = [](HWND) {},
    .capture_changed = [](HWND hwnd) { calls.push_back(named("capture", hwnd)); },
    .window_at =
        [](POINTL p) {
            calls.push_back("window_at " + std::to_string(p.x) + "," + std::to_string(p.y));
            return under_point;
        },
    .remote_send =
        [](HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
            calls.push_back(message("send", hwnd, msg, mp1, mp2));
            // Differs from the 7 of answers_seven, so the result of a send tells whether the
            // driver or a window of this process answered.
            return MRFROMLONG(42);
        },
    .remote_post =
        [](HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
            calls.push_back(message("post", hwnd, msg, mp1, mp2));
            return TRUE;
        },
    .remote_parent =
        [](HWND hwnd) {
            calls.push_back(named("parent", hwnd));
            // Any handle but FOREIGN is put directly under the desktop, which is what ends a climb
            // from parent to parent.
            return hwnd == FOREIGN ? FOREIGN_PARENT : HWND_DESKTOP;
        },
    .remote_process =
        [](HWND hwnd, PPID ppid, PTID ptid) {
            calls.push_back(named("process", hwnd));
            *ppid = 4711;
            *ptid = 3;
            return TRUE;
        },
    .clipboard_fetch =
        [](std::string &text) {
            calls.push_back("fetch");
            // Answering false is how the medium says that it has no text; the core then falls back
            // on its own.
            if (medium_clipboard.empty()) return false;
            text = medium_clipboard;
            return true;
        },
    .clipboard_publish = [](const std::string &text) { calls.push_back("publish " + text); },
};

MRESULT answers_seven(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    return msg == WM_USER ? MRFROMLONG(7) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

using Strings = std::vector<std::string>;

// Starts the core on the fake driver and builds a small window tree for each test. The log is
// cleared once the tree stands, so a test sees only the calls it causes itself.
class RemoteHooks : public testing::Test {
protected:
    void SetUp() override
    {
        // These variables outlive a test, so they are reset before the core starts and can call
        // the hooks.
        calls.clear();
        under_point = NULLHANDLE;
        medium_clipboard.clear();
        hab = pm_initialize(fake);
        ASSERT_NE(hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab, 0), NULLHANDLE);
        ASSERT_TRUE(WinRegisterClass(hab, "Seven", answers_seven, 0, 0));
        // A top-level window at 100,100 with a group box that frames a
        // button and a text, as dialogs have them.
        top = make(HWND_DESKTOP, "Seven", WS_VISIBLE, 100, 100, 200, 100);
        // In desktop coordinates the box covers 110 to 260 across and 110 to 190 up, and the
        // button 120 to 170 and 120 to 140. The button is created later and so lies behind the
        // box, which would hide it from the mouse if the core did not look through group boxes.
        box = make(top, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, 10, 10, 150, 80);
        button = make(top, WC_BUTTON, WS_VISIBLE, 20, 20, 50, 20);
        calls.clear();
    }
    void TearDown() override { WinTerminate(hab); }

    HWND make(HWND parent, PCSZ cls, ULONG style, SHORT x, SHORT y, SHORT cx, SHORT cy)
    {
        // The parent is also passed as owner, and HWND_BOTTOM places each new window behind its
        // siblings.
        return WinCreateWindow(parent, cls, "", style, x, y, cx, cy, parent, HWND_BOTTOM, 1, nullptr, nullptr);
    }

    // The point is relative to parent: 30,30 in top is the same spot as 130,130 on the desktop.
    HWND from_point(HWND parent, LONG x, LONG y, BOOL children = TRUE)
    {
        POINTL p{x, y};
        return WinWindowFromPoint(parent, &p, children, FALSE);
    }

    HAB hab = NULLHANDLE;
    HWND top = NULLHANDLE, box = NULLHANDLE, button = NULLHANDLE;
};

// Each of the four calls must return what the fake answered, not merely reach it, and the log
// shows that the parameters arrive unchanged and that nothing is asked twice.
TEST_F(RemoteHooks, UnknownHandlesGoToTheDriver)
{
    EXPECT_EQ(LONGFROMMR(WinSendMsg(FOREIGN, WM_USER, MPFROMLONG(1), MPFROMLONG(2))), 42u);
    EXPECT_TRUE(WinPostMsg(FOREIGN, WM_USER + 1, MPFROMLONG(3), MPFROMHWND(top)));
    EXPECT_EQ(WinQueryWindow(FOREIGN, QW_PARENT, FALSE), FOREIGN_PARENT);
    PID pid = 0;
    TID tid = 0;
    EXPECT_TRUE(WinQueryWindowProcess(FOREIGN, &pid, &tid));
    EXPECT_EQ(pid, 4711u);
    EXPECT_EQ(tid, 3u);
    EXPECT_EQ(calls, (Strings{message("send", FOREIGN, WM_USER, MPFROMLONG(1), MPFROMLONG(2)),
                              message("post", FOREIGN, WM_USER + 1, MPFROMLONG(3), MPFROMHWND(top)),
                              named("parent", FOREIGN), named("process", FOREIGN)}));
}

TEST_F(RemoteHooks, OwnWindowsAndNoWindowNeverLeaveTheCore)
{
    EXPECT_EQ(LONGFROMMR(WinSendMsg(top, WM_USER, MPVOID(), MPVOID())), 7u);
    // NULLHANDLE is not treated as an unknown handle: the send answers null and the driver is not
    // asked. Posting to it goes into the queue of this process.
    EXPECT_EQ(WinSendMsg(NULLHANDLE, WM_USER, MPVOID(), MPVOID()), nullptr);
    EXPECT_TRUE(WinPostMsg(top, WM_USER, MPVOID(), MPVOID()));
    EXPECT_TRUE(WinPostMsg(NULLHANDLE, WM_USER, MPVOID(), MPVOID()));
    EXPECT_EQ(WinQueryWindow(button, QW_PARENT, FALSE), top);
    EXPECT_EQ(WinQueryWindow(top, QW_PARENT, FALSE), HWND_DESKTOP);
    EXPECT_EQ(WinQueryWindow(NULLHANDLE, QW_PARENT, FALSE), NULLHANDLE);
    // Only the parent is asked of another process.
    EXPECT_EQ(WinQueryWindow(FOREIGN, QW_OWNER, FALSE), NULLHANDLE);
    PID pid = 0;
    TID tid = 0;
    EXPECT_TRUE(WinQueryWindowProcess(button, &pid, &tid));
    EXPECT_EQ(pid, static_cast<PID>(getpid()));
    EXPECT_EQ(tid, 1u);
    EXPECT_FALSE(WinQueryWindowProcess(NULLHANDLE, &pid, &tid));
    // Checked after all the calls above, so one empty list covers every one of them, including the
    // owner query for FOREIGN.
    EXPECT_EQ(calls, Strings{});

    // Both posts ended up in the local queue, in order: first the one for top, then the one
    // without a window.
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, top);
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, NULLHANDLE);
}

// What WinWindowFromPoint on the desktop answers for each answer of the
// driver's window_at, and for a point over the button, the group box beside
// it, or neither.
TEST_F(RemoteHooks, TheDriversWindowUnderAPointIsUsed)
{
    // Each value is an index into the handles array in the loop below, so the two have to keep the
    // same order.
    enum Answer { Desktop, Foreign, Top, Box, Nothing };
    struct Case {
        const char *what;
        Answer answer;
        LONG x, y;
        BOOL children;
        Answer expected; // Box stands for the button here
    };
    // The point 130,130 is 30,30 inside top, where the box and the button overlap. The point
    // 200,150 is 100,50 inside top, within the box but clear of the button, so looking through the
    // box leaves top. The point 10,10 lies outside top.
    const Case cases[] = {
        {"the bare desktop, even over an own window", Desktop, 130, 130, TRUE, Desktop},
        {"another process's window", Foreign, 130, 130, TRUE, Foreign},
        {"own group box: the core looks through it", Box, 130, 130, TRUE, Box},
        {"own group box beside the button", Box, 200, 150, TRUE, Top},
        {"own top-level window: the core descends", Top, 130, 130, TRUE, Box},
        {"own window without children", Box, 130, 130, FALSE, Top},
        {"the driver cannot tell: the core's own answer", Nothing, 130, 130, TRUE, Box},
        {"the driver cannot tell, off every window", Nothing, 10, 10, TRUE, Desktop},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HWND handles[] = {HWND_DESKTOP, FOREIGN, top, box, NULLHANDLE};
        under_point = handles[c.answer];
        // As the driver's answer Box means the group box itself; as the expected result it means
        // the button.
        HWND expected = c.expected == Box ? button : handles[c.expected];
        EXPECT_EQ(from_point(HWND_DESKTOP, c.x, c.y, c.children), expected);
    }
}

// Without children the core climbs through remote_parent until the desktop is the parent: FOREIGN
// leads to FOREIGN_PARENT, and that to HWND_DESKTOP, so FOREIGN_PARENT is the answer. This is why
// the log holds two parent calls.
TEST_F(RemoteHooks, AnotherProcesssWindowWithoutChildrenIsItsTopLevelWindow)
{
    under_point = FOREIGN;
    EXPECT_EQ(from_point(HWND_DESKTOP, 5, 5, FALSE), FOREIGN_PARENT);
    EXPECT_EQ(calls, (Strings{"window_at 5,5", named("parent", FOREIGN), named("parent", FOREIGN_PARENT)}));
}

// The fake would answer FOREIGN if it were asked, so getting the button both times, with an empty
// log, shows that the core searched its own windows.
TEST_F(RemoteHooks, OnlyTheDesktopAsksTheDriverAndMouseInputNever)
{
    under_point = FOREIGN;
    EXPECT_EQ(from_point(top, 30, 30), button);
    POINTL over_button{130, 130};
    ASSERT_TRUE(pm_post_mouse(WM_BUTTON1DOWN, over_button, 0));
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_BUTTON1DOWN, WM_BUTTON1DOWN, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, button);
    EXPECT_EQ(calls, Strings{});
}

// Six calls lead to three reports. Setting top again changes nothing, FOREIGN is refused and
// leaves the capture with button, and HWND_DESKTOP comes when the capture is already released.
TEST_F(RemoteHooks, TheDriverHearsEveryChangeOfTheCapture)
{
    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, top));
    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, top));
    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, button));
    EXPECT_FALSE(WinSetCapture(HWND_DESKTOP, FOREIGN));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), button);
    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, NULLHANDLE));
    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, HWND_DESKTOP));
    EXPECT_EQ(calls, (Strings{named("capture", top), named("capture", button), named("capture", NULLHANDLE)}));
}

// A capture that stayed with a destroyed window would keep the medium's
// pointer grabbed for nobody.
TEST_F(RemoteHooks, TheCaptureOfADestroyedWindowIsReleasedAtTheDriver)
{
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, button));
    // The test does not release the capture itself; destroying the window has to do it and report
    // NULLHANDLE to the driver.
    WinDestroyWindow(button);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
    EXPECT_EQ(calls, (Strings{named("capture", button), named("capture", NULLHANDLE)}));
}

// Setting text publishes it to the medium, and each reading asks the medium first. The first fetch
// finds nothing and gives way to "own"; the second finds text, which wins over the core's.
TEST_F(RemoteHooks, TheClipboardIsTheMediumsWhenItHasText)
{
    ASSERT_TRUE(clipboard_set_text("own"));
    EXPECT_EQ(clipboard_text(), "own") << "the medium has none";
    medium_clipboard = "copied elsewhere";
    EXPECT_EQ(clipboard_text(), "copied elsewhere");
    EXPECT_EQ(calls, (Strings{"publish own", "fetch", "fetch"}));
}

} // namespace
