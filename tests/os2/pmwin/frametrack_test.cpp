// Move and Size from the system menu, tracked by the core where no window
// manager does it (the headless driver has none): the arrows move the frame
// or the edge they choose a character cell (8 by 16) at a time within the
// screen (1024 by 768) and above the least size, the pointer takes it along,
// Enter or a click keeps it, Escape puts it back; meanwhile no key or click
// reaches the dialog, and tracking ends when the frame leaves the user's
// hands.
#include <string>

#include "dialog_fixture.h"
#include "frame.h"
#include "frametrack.h"
#include "sysmenu.h"

namespace {

struct Place {
    LONG x, y, cx, cy;
    bool operator==(const Place &) const = default;
};

void PrintTo(const Place &p, std::ostream *out) { *out << p.x << "," << p.y << " " << p.cx << "x" << p.cy; }

// The form starts at (20, 40), 408 by 224.
constexpr Place START{20, 40, 408, 224};

enum Arrow : USHORT { L = VK_LEFT, R = VK_RIGHT, U = VK_UP, D = VK_DOWN, ENTER = VK_NEWLINE, ESC = VK_ESC };

class FrameTracking : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dlg = load(DLG_FORM);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 101));
    }
    void command(USHORT sc)
    {
        WinPostMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(sc), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        drain();
    }
    void keys(const std::vector<Arrow> &arrows)
    {
        for (Arrow a : arrows)
            key(a);
    }
    void mouse(USHORT msg, POINTL at)
    {
        pm_post_mouse(msg, at, 0);
        drain();
    }
    Place place() const
    {
        SWP swp;
        WinQueryWindowPos(dlg, &swp);
        return Place{swp.x, swp.y, swp.cx, swp.cy};
    }
    bool tracking() const { return tracking_title_bar() != NULLHANDLE; }
    // The keys and clicks that reached the dialog's own procedure.
    size_t input_seen() const
    {
        size_t n = 0;
        for (const Seen &s : seen())
            if (s.hwnd == dlg && (s.msg == WM_CHAR || s.msg == WM_BUTTON1DOWN)) ++n;
        return n;
    }

    HWND dlg = NULLHANDLE;
};

struct KeysCase {
    const char *name;
    USHORT command;
    std::vector<Arrow> keys;
    Place expected;
    bool still_tracking;
};

void PrintTo(const KeysCase &c, std::ostream *out) { *out << c.name; }

class TrackingKeys : public FrameTracking, public testing::WithParamInterface<KeysCase> {};

TEST_P(TrackingKeys, MoveOrSizeTheFrameInSteps)
{
    const KeysCase &c = GetParam();
    command(c.command);
    ASSERT_TRUE(tracking());
    seen().clear();
    keys(c.keys);
    EXPECT_EQ(place(), c.expected);
    EXPECT_EQ(tracking(), c.still_tracking);
    EXPECT_EQ(input_seen(), 0u) << "a key meant for the tracking reached the dialog";
    EXPECT_EQ(focus_id(), 101);
    if (!c.still_tracking) {
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TrackingKeys,
    testing::Values(KeysCase{"MoveRight", SC_MOVE, {R}, {28, 40, 408, 224}, true},
                    KeysCase{"MoveLeftAndUp", SC_MOVE, {L, U}, {12, 56, 408, 224}, true},
                    KeysCase{"MoveStopsAtTheScreensLeftEdge", SC_MOVE, {L, L, L, L}, {4, 40, 408, 224}, true},
                    KeysCase{"MoveStopsAtTheScreensBottom", SC_MOVE, {D, D, D}, {20, 8, 408, 224}, true},
                    KeysCase{"EnterKeepsTheMove", SC_MOVE, {R, U, ENTER}, {28, 56, 408, 224}, false},
                    KeysCase{"EscapeUndoesTheMove", SC_MOVE, {R, R, U, ESC}, START, false},
                    KeysCase{"SizeRightMovesTheRightEdge", SC_SIZE, {R, R}, {20, 40, 424, 224}, true},
                    KeysCase{"SizeLeftMovesTheLeftEdge", SC_SIZE, {L}, {12, 40, 416, 224}, true},
                    KeysCase{"SizeUpMovesTheTopEdge", SC_SIZE, {U, U}, {20, 40, 408, 256}, true},
                    KeysCase{"SizeDownMovesTheBottomEdge", SC_SIZE, {D}, {20, 24, 408, 240}, true},
                    KeysCase{"TheOtherArrowMovesTheChosenEdgeBack", SC_SIZE, {R, R, R, L}, {20, 40, 424, 224}, true},
                    KeysCase{"BothAxesMakeACorner", SC_SIZE, {L, U, ENTER}, {12, 40, 416, 240}, false},
                    KeysCase{"EscapeUndoesTheSize", SC_SIZE, {L, D, ESC}, START, false}),
    [](const testing::TestParamInfo<KeysCase> &info) { return std::string(info.param.name); });

TEST_F(FrameTracking, SizingStopsAtTheLeastSize)
{
    command(SC_SIZE);
    keys({R});
    for (int k = 0; k < 100; ++k)
        key(L);
    const POINTL least = frame_min_track_size(*find_window(dlg));
    const Place now = place();
    EXPECT_GE(now.cx, least.x);
    EXPECT_LT(now.cx, least.x + 8) << "a whole step was left";
    EXPECT_EQ(now.x, START.x) << "only the right edge moves";
}

TEST_F(FrameTracking, ThePointerTakesTheFrameAlongUntilAClick)
{
    command(SC_MOVE);
    const POINTL from{300, 300};
    mouse(WM_MOUSEMOVE, from);
    mouse(WM_MOUSEMOVE, POINTL{from.x + 30, from.y - 10});
    EXPECT_EQ(place(), (Place{50, 30, 408, 224}));
    seen().clear();
    mouse(WM_BUTTON1DOWN, POINTL{from.x + 40, from.y - 10});
    EXPECT_FALSE(tracking());
    EXPECT_EQ(place(), (Place{60, 30, 408, 224}));
    EXPECT_EQ(input_seen(), 0u) << "the click that ended it reached the dialog";
    mouse(WM_BUTTON1UP, POINTL{from.x + 40, from.y - 10});
    mouse(WM_MOUSEMOVE, POINTL{from.x + 90, from.y + 50});
    EXPECT_EQ(place(), (Place{60, 30, 408, 224})) << "after the click the pointer moves alone";
}

TEST_F(FrameTracking, SizingThePointerMovesTheBottomRightCornerUnlessAnArrowChoseAnEdge)
{
    command(SC_SIZE);
    mouse(WM_MOUSEMOVE, POINTL{300, 300});
    mouse(WM_MOUSEMOVE, POINTL{324, 284});
    EXPECT_EQ(place(), (Place{20, 24, 432, 240}));
    key(U);
    EXPECT_EQ(place(), (Place{20, 40, 432, 224})) << "the bottom edge stays the one that moves";
    key(R);
    EXPECT_EQ(place(), (Place{20, 40, 440, 224})) << "and so does the right one";
    key(ESC);
    EXPECT_EQ(place(), START);
}

// Arrows typed at once after the mnemonic that chose Move, before the
// command was handled, are the move's.
TEST_F(FrameTracking, TypeAheadAfterTheMenuGoesToTheMove)
{
    HWND pulldown = sysmenu_pulldown(dlg);
    WinSendMsg(WinWindowFromID(dlg, FID_SYSMENU), MM_SELECTITEM, MPFROM2SHORT(SC_SYSMENU, FALSE),
               MPFROM2SHORT(0, FALSE));
    ASSERT_TRUE(WinIsWindowVisible(pulldown));
    pm_post_key(KC_CHAR, 'm', 0);
    pm_post_key(KC_VIRTUALKEY, 0, VK_RIGHT);
    pm_post_key(KC_VIRTUALKEY, 0, VK_RIGHT);
    drain();
    EXPECT_EQ(place(), (Place{36, 40, 408, 224}));
    EXPECT_EQ(focus_id(), 101);
}

// What takes the frame out of the user's hands ends the tracking where the
// frame is, and the keys are the dialog's again.
TEST_F(FrameTracking, EndsWhereTheFrameIsWhenAnotherWindowBecomesActive)
{
    HWND other = load(DLG_ASK);
    WinSetActiveWindow(HWND_DESKTOP, dlg);
    command(SC_MOVE);
    key(R);
    WinSetActiveWindow(HWND_DESKTOP, other);
    EXPECT_FALSE(tracking());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
    EXPECT_EQ(place(), (Place{28, 40, 408, 224}));
}

TEST_F(FrameTracking, EndsWhenTheFrameIsMinimised)
{
    command(SC_SIZE);
    key(R);
    WinSetWindowPos(dlg, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    EXPECT_FALSE(tracking());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
}

// Where the command does not apply, nothing is tracked.
struct RefusedCase {
    const char *name;
    USHORT dialog;
    USHORT swp; // what is done to it first, or 0
    USHORT command;
};

class TrackingRefused : public DialogTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(TrackingRefused, TracksNothing)
{
    const RefusedCase &c = GetParam();
    HWND dlg = load(c.dialog);
    if (c.swp != 0) WinSetWindowPos(dlg, NULLHANDLE, 0, 0, 0, 0, c.swp);
    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(c.command), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(tracking_title_bar(), NULLHANDLE);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
}

INSTANTIATE_TEST_SUITE_P(Refused, TrackingRefused,
                         testing::Values(RefusedCase{"SizeWithoutASizingBorder", DLG_ASK, 0, SC_SIZE},
                                         RefusedCase{"MoveWhileMaximised", DLG_FORM, SWP_MAXIMIZE, SC_MOVE},
                                         RefusedCase{"SizeWhileMaximised", DLG_FORM, SWP_MAXIMIZE, SC_SIZE},
                                         RefusedCase{"MoveWhileMinimised", DLG_FORM, SWP_MINIMIZE, SC_MOVE}),
                         [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

} // namespace
