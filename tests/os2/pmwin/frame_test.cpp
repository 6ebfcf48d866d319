// Frames: title, icon, minimising and restoring, closing, the system menu
// with the program's additions, and moving and sizing with the mouse.
#include <string>

#include "dialog_fixture.h"
#include "driver.h"
#include "sysmenu.h"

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
    EXPECT_EQ(items_of(pulldown), (Items{"3 ~Help", "290 ~About", "0 ", "32776 ~Restore", "32769 ~Move",
                                         "32768 ~Size", "32770 Mi~nimize", "32772 ~Close"}));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(pulldown, MM_QUERYITEMATTR, MPFROM2SHORT(3, FALSE), MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED);
    // Without a sizing border or a minimise button, those items are missing.
    EXPECT_EQ(items_of(sysmenu_pulldown(ask)), (Items{"32776 ~Restore", "32769 ~Move", "32772 ~Close"}));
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
    USHORT grab;       // FID_TITLEBAR, or 0 for a border
    LONG x, y;         // the grip, in frame coordinates (a border's)
    LONG dx, dy;       // how far the pointer goes
    SWP expected;      // the frame afterwards: cy, cx, y, x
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
                    Drag{"BottomLeftCornerGrowsDownAndLeft", 0, 1, 1, -10, -20, SWP{0, 244, 418, 20, 10, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
