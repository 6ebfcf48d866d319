// Frames: title, icon, minimising and restoring, closing, the system menu
// with the program's additions, moving and sizing with the mouse, the least
// size of a sizing frame, and where its children may draw.
#include <string>

#include "dialog_fixture.h"
#include "driver.h"
#include "frame.h"
#include "sysmenu.h"
#include "visibility.h"

namespace {

using Commands = std::vector<std::pair<USHORT, USHORT>>;

// The items as "id text", top first.
std::vector<std::string> items_of(HWND menu)
{
    std::vector<std::string> out;
    auto count = SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, MPVOID(), MPVOID()));
    for (SHORT k = 0; k < count; ++k) {
        auto id = SHORT1FROMMR(WinSendMsg(menu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(k), MPVOID()));
        char text[32];
        WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
        out.push_back(std::to_string(id) + " " + text);
    }
    return out;
}

class FrameTest : public DialogTest {
protected:
    void press(POINTL at)
    {
        pm_post_mouse(WM_BUTTON1DOWN, at, 0);
        pm_post_mouse(WM_BUTTON1UP, at, 0);
        drain();
    }
};

TEST_F(FrameTest, TheTitleBarShowsTheFrameText)
{
    HWND dlg = load(DLG_FORM);
    ASSERT_TRUE(WinSetWindowText(dlg, "FOSSIK"));
    char title[16];
    WinQueryWindowText(WinWindowFromID(dlg, FID_TITLEBAR), sizeof title, title);
    EXPECT_STREQ(title, "FOSSIK");
}

TEST_F(FrameTest, KeepsItsIcon)
{
    HWND dlg = load(DLG_FORM);
    HPOINTER icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_EYES);
    ASSERT_NE(icon, NULLHANDLE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(dlg, WM_QUERYICON, MPVOID(), MPVOID())), NULLHANDLE);
    EXPECT_TRUE(WinSendMsg(dlg, WM_SETICON, MPFROMLONG(icon), MPVOID()));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(dlg, WM_QUERYICON, MPVOID(), MPVOID())), icon);
}

TEST_F(FrameTest, MinimisingHidesTheControlsAndRestoringShowsThemAndTheFocus)
{
    HWND dlg = load(DLG_FORM);
    HWND entry = WinWindowFromID(dlg, 101), hidden = WinWindowFromID(dlg, 4);
    WinShowWindow(hidden, FALSE);
    WinSetFocus(HWND_DESKTOP, entry);

    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_TRUE(WinQueryWindowULong(dlg, QWL_STYLE) & WS_MINIMIZED);
    EXPECT_TRUE(WinIsWindowVisible(dlg)) << "shown as its icon";
    EXPECT_FALSE(WinIsWindowVisible(entry));
    EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(dlg, FID_TITLEBAR)));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), dlg);

    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_FALSE(WinQueryWindowULong(dlg, QWL_STYLE) & WS_MINIMIZED);
    EXPECT_TRUE(WinIsWindowVisible(entry));
    EXPECT_FALSE(WinIsWindowVisible(hidden)) << "hidden before, hidden after";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), entry);
}

TEST_F(FrameTest, CloseCommandSendsClose)
{
    HWND dlg = load(DLG_FORM);
    seen().clear();
    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(windows_sent(WM_CLOSE), std::vector<HWND>{dlg});
    EXPECT_TRUE(WinIsWindow(hab, dlg)) << "a modeless dialog's procedure decides";
}

TEST_F(FrameTest, SystemMenuHoldsTheStandardItemsAfterTheProgramsOwn)
{
    HWND form = load(DLG_FORM), ask = load(DLG_ASK);
    HWND pulldown = sysmenu_pulldown(form);
    ASSERT_NE(pulldown, NULLHANDLE);
    add_program_items(pulldown);
    using Items = std::vector<std::string>;
    EXPECT_EQ(items_of(pulldown), (Items{"3 ~Help", "290 ~About", "0 ", "32776 ~Restore", "32769 ~Move", "32768 ~Size",
                                         "32770 Mi~nimize", "32771 Ma~ximize", "32772 ~Close"}));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(pulldown, MM_QUERYITEMATTR, MPFROM2SHORT(3, FALSE), MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED);
    // Without a sizing border or a minimise button, the items are there all
    // the same (disabled where they do not apply: sysmenu_state_test).
    EXPECT_EQ(items_of(sysmenu_pulldown(ask)), (Items{"32776 ~Restore", "32769 ~Move", "32768 ~Size", "32770 Mi~nimize",
                                                      "32771 Ma~ximize", "32772 ~Close"}));
    EXPECT_EQ(WinWindowFromID(ask, FID_MINMAX), NULLHANDLE);
}

TEST_F(FrameTest, SelectingAnItemIssuesItsCommandUnlessDisabled)
{
    HWND dlg = load(DLG_FORM);
    HWND sysmenu = WinWindowFromID(dlg, FID_SYSMENU);
    add_program_items(sysmenu_pulldown(dlg));
    struct Choice {
        USHORT id;
        BOOL chosen;
    };
    const Choice choices[] = {{290, TRUE}, {3, FALSE}, {SC_MOVE, TRUE}, {999, FALSE}};
    for (const Choice &c : choices)
        EXPECT_EQ(SHORT1FROMMR(WinSendMsg(sysmenu, MM_SELECTITEM, MPFROM2SHORT(c.id, TRUE), MPFROM2SHORT(0, TRUE))),
                  c.chosen)
            << c.id;
    seen().clear();
    drain();
    std::vector<std::pair<USHORT, USHORT>> got;
    for (const Seen &s : seen())
        if (s.hwnd == dlg && (s.msg == WM_COMMAND || s.msg == WM_SYSCOMMAND))
            got.emplace_back(s.msg, SHORT1FROMMP(s.mp1));
    EXPECT_EQ(got, (Commands{{WM_COMMAND, 290}, {WM_SYSCOMMAND, SC_MOVE}}));
    EXPECT_TRUE(WinSendMsg(sysmenu, MM_SELECTITEM, MPFROM2SHORT(290, FALSE), MPFROM2SHORT(0, TRUE)) == nullptr)
        << "not in the menu itself";
}

TEST_F(FrameTest, ClickingTheSystemMenuAndAnItemChoosesIt)
{
    HWND dlg = load(DLG_FORM);
    HWND pulldown = sysmenu_pulldown(dlg);
    add_program_items(pulldown);
    press(centre_of(WinWindowFromID(dlg, FID_SYSMENU)));
    ASSERT_TRUE(WinIsWindowVisible(pulldown));
    // The second line from the top is "About"; headless lines are 16 high.
    RECTL r;
    WinQueryWindowRect(pulldown, &r);
    POINTL about{r.xRight / 2, r.yTop - 24};
    WinMapWindowPoints(pulldown, HWND_DESKTOP, &about, 1);
    seen().clear();
    press(about);
    EXPECT_FALSE(WinIsWindowVisible(pulldown));
    EXPECT_EQ(commands(dlg), (Commands{{290, CMDSRC_MENU}}));
    // The minimise button is a menu of its own.
    press(centre_of(WinWindowFromID(dlg, FID_MINMAX)));
    EXPECT_TRUE(WinQueryWindowULong(dlg, QWL_STYLE) & WS_MINIMIZED);
}

// A drag with button 1 from a point of the frame, and what it does to the
// frame's place and size.
struct Drag {
    const char *name;
    USHORT grab;  // FID_TITLEBAR, or 0 for a border
    LONG x, y;    // the grip, in frame coordinates (a border's)
    LONG dx, dy;  // how far the pointer goes
    SWP expected; // the frame afterwards: cy, cx, y, x
};

class FrameDrag : public FrameTest, public testing::WithParamInterface<Drag> {};

TEST_P(FrameDrag, MovesOrSizesTheFrame)
{
    const Drag &d = GetParam();
    HWND dlg = load(DLG_FORM);
    POINTL grip{d.x, d.y};
    if (d.grab != 0)
        grip = centre_of(WinWindowFromID(dlg, d.grab));
    else
        WinMapWindowPoints(dlg, HWND_DESKTOP, &grip, 1);
    seen().clear();
    pm_post_mouse(WM_BUTTON1DOWN, grip, 0);
    pm_post_mouse(WM_MOUSEMOVE, POINTL{grip.x + d.dx / 2, grip.y + d.dy / 2}, 0);
    pm_post_mouse(WM_MOUSEMOVE, POINTL{grip.x + d.dx, grip.y + d.dy}, 0);
    pm_post_mouse(WM_BUTTON1UP, POINTL{grip.x + d.dx, grip.y + d.dy}, 0);
    drain();
    SWP swp;
    WinQueryWindowPos(dlg, &swp);
    EXPECT_EQ((std::vector<SHORT>{swp.x, swp.y, swp.cx, swp.cy}),
              (std::vector<SHORT>{d.expected.x, d.expected.y, d.expected.cx, d.expected.cy}));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
    // The title bar follows the frame's width.
    WinQueryWindowPos(WinWindowFromID(dlg, FID_TITLEBAR), &swp);
    EXPECT_EQ(swp.cx, d.expected.cx - 2 * 4 - 2 * 16);
}

// The form starts at (20, 40), 408 by 224.
INSTANTIATE_TEST_SUITE_P(
    Grips, FrameDrag,
    testing::Values(Drag{"TitleBarMoves", FID_TITLEBAR, 0, 0, 30, -10, SWP{0, 224, 408, 30, 50, 0, 0}},
                    Drag{"RightBorderWidens", 0, 406, 100, 50, 7, SWP{0, 224, 458, 40, 20, 0, 0}},
                    Drag{"BottomLeftCornerGrowsDownAndLeft", 0, 1, 1, -10, -20, SWP{0, 244, 418, 20, 10, 0, 0}},
                    // Borders of 4 round the rightmost controls (4 + 380); its list
                    // shows fewer than three lines and keeps its height.
                    Drag{"TopRightCornerStopsAtTheLeastSize", 0, 406, 222, -1000, -1000,
                         SWP{0, 224, 388, 40, 20, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// A size asked for by anyone (the program, a driver that the user sized
// the window in) and what the frame takes.
struct Sizing {
    const char *name;
    USHORT dialog;
    SHORT cx, cy;
    SHORT expected_cx, expected_cy;
};

class FrameLeastSize : public FrameTest, public testing::WithParamInterface<Sizing> {};

TEST_P(FrameLeastSize, ASizingFrameKeepsItsControls)
{
    const Sizing &c = GetParam();
    HWND dlg = load(c.dialog);
    ASSERT_TRUE(WinSetWindowPos(dlg, NULLHANDLE, 0, 0, c.cx, c.cy, SWP_SIZE));
    SWP swp;
    WinQueryWindowPos(dlg, &swp);
    EXPECT_EQ((std::vector<SHORT>{swp.cx, swp.cy}), (std::vector<SHORT>{c.expected_cx, c.expected_cy}));
}

// The form's least is its template's height, since its list shows fewer
// than three lines, and the width of its rightmost controls (4 + 380) and
// the border. The tall list's dialog (248 by 224) is as wide as its list
// reaches (4 + 20 + 200 and the border) and gives up the list's height down
// to three lines (120 - 3 * 16).
INSTANTIATE_TEST_SUITE_P(Sizes, FrameLeastSize,
                         testing::Values(Sizing{"TinyStopsAtTheLeastSize", DLG_FORM, 1, 1, 388, 224},
                                         Sizing{"NarrowKeepsItsHeight", DLG_FORM, 10, 300, 388, 300},
                                         Sizing{"LargerIsTaken", DLG_FORM, 500, 300, 500, 300},
                                         Sizing{"AListGivesUpItsHeightDownToThreeLines", DLG_TALL_LIST, 1, 1, 228,
                                                224 - (120 - 3 * 16)},
                                         Sizing{"AboveTheLeastIsTaken", DLG_TALL_LIST, 229, 153, 229, 153},
                                         Sizing{"AFrameWithoutASizingBorderTakesAny", DLG_ASK, 1, 1, 1, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

bool same(const RECTL &a, const RECTL &b)
{
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

std::string describe(const RECTL &r)
{
    return std::to_string(r.xLeft) + "," + std::to_string(r.yBottom) + " to " + std::to_string(r.xRight) + "," +
           std::to_string(r.yTop);
}

// A frame made smaller than its controls (one without a sizing border takes
// any size the program gives it): they draw only in its client area, not
// over its title band or borders; the frame controls draw in the frame; a
// window inside a control is cut by the control as well.
TEST_F(FrameTest, ChildrenDrawOnlyInsideTheirParentsClientArea)
{
    HWND dlg = load(DLG_ASK);
    // The entry (24, 54, 200 by 16) then reaches past the client area's
    // right and top edges (146 and 64).
    ASSERT_TRUE(WinSetWindowPos(dlg, NULLHANDLE, 0, 0, 150, 84, SWP_SIZE));
    const Window &frame = *find_window(dlg);
    const RECTL client = frame_client_rect(frame);
    const RECTL whole{0, 0, frame.cx, frame.cy};
    for (HWND child : frame.children) {
        const Window &w = *find_window(child);
        RECTL room = drawing_room(child);
        RECTL expected = is_frame_control(w) ? whole : client;
        EXPECT_TRUE(same(room, expected))
            << "window " << w.id << " draws in " << describe(room) << ", not " << describe(expected);
    }

    HWND entry = WinWindowFromID(dlg, 257);
    HWND inner = make_window(entry);
    ASSERT_TRUE(WinSetWindowPos(inner, NULLHANDLE, -5, -5, 1000, 1000, SWP_MOVE | SWP_SIZE));
    const RECTL cut{24, 54, 146, 64};
    EXPECT_TRUE(same(drawing_room(inner), cut)) << describe(drawing_room(inner)) << ", not " << describe(cut);
    EXPECT_TRUE(same(drawing_room(dlg), whole)) << "a top-level window draws in itself";
}

} // namespace
