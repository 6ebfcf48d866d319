// The keyboard and the pointer in an open pull-down, the same for every
// driver: the arrows move its cursor past separators and disabled items,
// Enter and Space choose, mnemonics choose, Escape closes, and no key
// reaches the dialog meanwhile. A pull-down closes when its frame is
// minimised, hidden or no longer active, or a message box shows.
#include <functional>
#include <string>

#include "dialog_fixture.h"
#include "menu.h"
#include "sysmenu.h"

namespace {

// The frame's commands in order: message and id.
using Commands = std::vector<std::pair<USHORT, USHORT>>;

// A key as the drivers deliver it.
struct Key {
    USHORT flags, chr, vkey;
};

Key virtual_key(USHORT vkey, USHORT chr = 0)
{
    return Key{static_cast<USHORT>(KC_VIRTUALKEY | (chr != 0 ? KC_CHAR : 0)), chr, vkey};
}
Key letter(char c) { return Key{KC_CHAR, static_cast<USHORT>(c), 0}; }

const Key DOWN = virtual_key(VK_DOWN), UP = virtual_key(VK_UP), ENTER = virtual_key(VK_NEWLINE, '\r'),
          SPACE = virtual_key(VK_SPACE, ' '), ESCAPE = virtual_key(VK_ESC, 0x1b), TAB = virtual_key(VK_TAB, '\t');

class PulldownTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        keep_commands = true;
        dlg = load(DLG_FORM);
        pulldown = sysmenu_pulldown(dlg);
        add_program_items(pulldown);
    }
    void open()
    {
        POINTL at = centre_of(WinWindowFromID(dlg, FID_SYSMENU));
        pm_post_mouse(WM_BUTTON1DOWN, at, 0);
        pm_post_mouse(WM_BUTTON1UP, at, 0);
        drain();
        ASSERT_TRUE(WinIsWindowVisible(pulldown));
        seen().clear();
    }
    void press(const Key &k)
    {
        EXPECT_TRUE(pm_post_key(k.flags, k.chr, k.vkey));
        drain();
    }
    Commands frame_commands() const
    {
        Commands got;
        for (const Seen &s : seen())
            if (s.hwnd == dlg && (s.msg == WM_COMMAND || s.msg == WM_SYSCOMMAND))
                got.emplace_back(s.msg, SHORT1FROMMP(s.mp1));
        return got;
    }
    // The middle of line k of the pull-down from the top, on the desktop
    // (headless lines are 16 high).
    POINTL line(LONG k) const
    {
        RECTL r;
        WinQueryWindowRect(pulldown, &r);
        POINTL p{r.xRight / 2, r.yTop - 16 * k - 8};
        WinMapWindowPoints(pulldown, HWND_DESKTOP, &p, 1);
        return p;
    }
    bool closed() const
    {
        return !WinIsWindowVisible(pulldown) && WinQueryCapture(HWND_DESKTOP, FALSE) != pulldown &&
               open_pulldown() == NULLHANDLE && menu_of(WinWindowFromID(dlg, FID_SYSMENU))->pulled == MIT_NONE;
    }

    HWND dlg = NULLHANDLE, pulldown = NULLHANDLE;
};

// Keys pressed in the open system menu of a frame as it opens, whose lines
// are: Help (disabled), About, a separator, Restore (disabled), Move, Size,
// Minimize, Maximize, Close.
struct KeysCase {
    const char *name;
    std::vector<Key> keys;
    Commands expected;
    bool stays_open;
};

class PulldownKeys : public PulldownTest, public testing::WithParamInterface<KeysCase> {};

TEST_P(PulldownKeys, MoveTheCursorAndChoose)
{
    const KeysCase &c = GetParam();
    open();
    const USHORT focus = focus_id();
    for (const Key &k : c.keys)
        press(k);
    EXPECT_EQ(frame_commands(), c.expected);
    if (c.stays_open) {
        EXPECT_TRUE(WinIsWindowVisible(pulldown));
        EXPECT_EQ(focus_id(), focus) << "the dialog got a key meant for the menu";
    } else {
        EXPECT_TRUE(closed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PulldownKeys,
    testing::Values(
        KeysCase{"EnterChoosesTheFirstItemThatCanBeChosen", {ENTER}, {{WM_COMMAND, 290}}, false},
        KeysCase{"DownPassesTheSeparatorAndTheDisabledRestore", {DOWN, SPACE}, {{WM_SYSCOMMAND, SC_MOVE}}, false},
        KeysCase{"UpFromTheTopGoesRoundToTheBottom", {UP, ENTER}, {{WM_SYSCOMMAND, SC_CLOSE}}, false},
        KeysCase{"DownFromTheBottomPassesTheDisabledItem", {UP, DOWN, ENTER}, {{WM_COMMAND, 290}}, false},
        KeysCase{"AMnemonicChoosesItsItem", {letter('s')}, {{WM_SYSCOMMAND, SC_SIZE}}, false},
        KeysCase{"AMnemonicInsideTheTextIgnoresCase", {letter('N')}, {{WM_SYSCOMMAND, SC_MINIMIZE}}, false},
        KeysCase{"ADisabledItemsMnemonicChoosesNothing", {letter('h')}, {}, true},
        KeysCase{"RestoresMnemonicChoosesNothingWhileItIsDisabled", {letter('r')}, {}, true},
        KeysCase{"KeysOfNoItemStayInTheMenu", {letter('q'), TAB}, {}, true},
        KeysCase{"EscapeClosesAndTheDialogNeverSeesIt", {ESCAPE}, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PulldownTest, ThePointerTakesTheCursorOverItemsThatCanBeChosen)
{
    open();
    pm_post_mouse(WM_MOUSEMOVE, line(8), 0);
    // Neither the disabled Help nor the separator takes it from Close.
    pm_post_mouse(WM_MOUSEMOVE, line(0), 0);
    pm_post_mouse(WM_MOUSEMOVE, line(2), 0);
    drain();
    EXPECT_EQ(menu_of(pulldown)->cursor, 8);
    press(ENTER);
    EXPECT_EQ(frame_commands(), (Commands{{WM_SYSCOMMAND, SC_CLOSE}}));
}

// Button 1 chooses as it comes up, over the item it is over then, so that
// what the choice starts finds the button free; a press only highlights.
TEST_F(PulldownTest, AnItemIsChosenAsButtonOneComesUpOverIt)
{
    open();
    pm_post_mouse(WM_BUTTON1DOWN, line(1), 0);
    drain();
    EXPECT_TRUE(WinIsWindowVisible(pulldown));
    EXPECT_EQ(menu_of(pulldown)->cursor, 1);
    EXPECT_EQ(frame_commands(), Commands{});
    pm_post_mouse(WM_BUTTON1UP, line(2), 0);
    drain();
    EXPECT_TRUE(WinIsWindowVisible(pulldown)) << "the separator chooses nothing";
    pm_post_mouse(WM_BUTTON1DOWN, line(6), 0);
    pm_post_mouse(WM_BUTTON1UP, line(6), 0);
    drain();
    EXPECT_EQ(frame_commands(), (Commands{{WM_SYSCOMMAND, SC_MINIMIZE}}));
    EXPECT_TRUE(closed());
}

// What takes the frame from the user while its pull-down shows.
struct LeavingCase {
    const char *name;
    std::function<void(HWND dlg, HWND other)> leave;
};

class PulldownLeaving : public PulldownTest, public testing::WithParamInterface<LeavingCase> {};

TEST_P(PulldownLeaving, ClosesThePulldown)
{
    HWND other = load(DLG_ASK);
    WinSetActiveWindow(HWND_DESKTOP, dlg);
    open();
    GetParam().leave(dlg, other);
    drain();
    EXPECT_TRUE(closed());
    EXPECT_EQ(frame_commands(), Commands{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PulldownLeaving,
    testing::Values(
        LeavingCase{"Minimised", [](HWND dlg, HWND) { WinSetWindowPos(dlg, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE); }},
        LeavingCase{"Hidden", [](HWND dlg, HWND) { WinShowWindow(dlg, FALSE); }},
        LeavingCase{"AnotherFrameActivated", [](HWND, HWND other) { WinSetActiveWindow(HWND_DESKTOP, other); }},
        LeavingCase{"FocusInAnotherFrame",
                    [](HWND, HWND other) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(other, 1)); }},
        LeavingCase{"ANewDialogShows",
                    [](HWND, HWND) {
                        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogTest::procedure, NULLHANDLE, DLG_ASK, nullptr);
                    }},
        LeavingCase{"AMessageBoxShows",
                    [](HWND dlg, HWND) { WinMessageBox(HWND_DESKTOP, dlg, "Text", "Notice", 0, MB_OK); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PulldownTest, StaysOpenWhileTheFocusMovesInsideItsFrame)
{
    open();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 4));
    WinSetActiveWindow(HWND_DESKTOP, dlg);
    drain();
    EXPECT_TRUE(WinIsWindowVisible(pulldown));
    EXPECT_EQ(open_pulldown(), pulldown);
}

} // namespace
