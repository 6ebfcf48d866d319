// The system menu's standard items are enabled only where they apply to the
// frame as it is (normal, minimised, maximised, both), for every driver to
// show; maximising fills the screen (the headless driver's is 1024 by 768)
// and restoring puts the frame back; Shift+Escape and Alt+Space open the
// menu from the keyboard.
#include <string>

#include "dialog_fixture.h"
#include "menu.h"
#include "sysmenu.h"

namespace {

// The enabled standard items, in the menu's order, by their mnemonic.
std::string enabled_items(HWND frame)
{
    struct Item {
        USHORT id;
        char letter;
    };
    // The order of this table is the order of the letters in the result, so the expected strings
    // have to follow it: "MSNXC", not "CMNSX".
    const Item items[] = {{SC_RESTORE, 'R'},  {SC_MOVE, 'M'},     {SC_SIZE, 'S'},
                          {SC_MINIMIZE, 'N'}, {SC_MAXIMIZE, 'X'}, {SC_CLOSE, 'C'}};
    HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU);
    std::string out;
    for (const Item &item : items) {
        MENUITEM found{};
        // TRUE makes the search include submenus. It is needed because these items sit in the
        // pull-down, one level below the menu that FID_SYSMENU finds.
        EXPECT_TRUE(WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(item.id, TRUE), MPFROMP(&found))) << item.letter;
        if (!(found.afAttribute & MIA_DISABLED)) out += item.letter;
    }
    return out;
}

// One row of the table: the dialog to load, the changes to make to it and the letters expected
// from enabled_items afterwards.
struct StateCase {
    const char *name;
    USHORT dialog;
    std::vector<USHORT> changes; // SWP_* flags, in order
    const char *enabled;
};

// GoogleTest finds this by argument type and prints the name of the case instead of its raw bytes.
void PrintTo(const StateCase &c, std::ostream *out) { *out << c.name; }

class SystemMenuStates : public DialogTest, public testing::WithParamInterface<StateCase> {};

TEST_P(SystemMenuStates, EnableWhatApplies)
{
    const StateCase &c = GetParam();
    HWND dlg = load(c.dialog);
    // The flags go in one at a time because each acts on the state the last one left. Maximised,
    // minimised and restored, the form is maximised again and shows "RNC"; a second restore makes
    // it normal with "MSNXC". The zeros are not used, as neither SWP_MOVE nor SWP_SIZE is given.
    for (USHORT swp : c.changes)
        WinSetWindowPos(dlg, NULLHANDLE, 0, 0, 0, 0, swp);
    EXPECT_EQ(enabled_items(dlg), c.enabled);
}

// The form has a sizing border and a minimise button; the ask dialog has
// neither.
INSTANTIATE_TEST_SUITE_P(
    States, SystemMenuStates,
    testing::Values(
        StateCase{"SizingNormal", DLG_FORM, {}, "MSNXC"}, StateCase{"SizingMinimised", DLG_FORM, {SWP_MINIMIZE}, "RXC"},
        StateCase{"SizingMaximised", DLG_FORM, {SWP_MAXIMIZE}, "RNC"},
        StateCase{"SizingMinimisedFromMaximised", DLG_FORM, {SWP_MAXIMIZE, SWP_MINIMIZE}, "RC"},
        StateCase{"SizingRestoredFromBoth", DLG_FORM, {SWP_MAXIMIZE, SWP_MINIMIZE, SWP_RESTORE}, "RNC"},
        StateCase{"SizingRestoredTwice", DLG_FORM, {SWP_MAXIMIZE, SWP_MINIMIZE, SWP_RESTORE, SWP_RESTORE}, "MSNXC"},
        StateCase{"FixedNormal", DLG_ASK, {}, "MC"}, StateCase{"FixedAskedToMaximise", DLG_ASK, {SWP_MAXIMIZE}, "MC"},
        StateCase{"FixedMinimised", DLG_ASK, {SWP_MINIMIZE}, "RC"}),
    [](const testing::TestParamInfo<StateCase> &info) { return std::string(info.param.name); });

// Position and size as one vector, so that a single comparison checks all four and a failure
// prints them.
std::vector<SHORT> place_of(HWND hwnd)
{
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.cx, swp.cy};
}

TEST_F(DialogTest, MaximiseFillsTheScreenAndRestoreGoesBack)
{
    HWND dlg = load(DLG_FORM);
    const std::vector<SHORT> start = place_of(dlg);
    // Sends the command that choosing the menu item would send, so the frame's own handling is
    // tested and not just WinSetWindowPos.
    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(place_of(dlg), (std::vector<SHORT>{0, 0, 1024, 768}));
    SWP swp;
    WinQueryWindowPos(dlg, &swp);
    EXPECT_TRUE(swp.fs & SWP_MAXIMIZE);
    // Minimised from there, it comes back maximised.
    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(place_of(dlg), (std::vector<SHORT>{0, 0, 1024, 768}));
    // Minimising must not leave the controls hidden: the entry field shows again once the frame is
    // back.
    EXPECT_TRUE(WinIsWindowVisible(WinWindowFromID(dlg, 101)));
    // The first restore only undid the minimising. This second one leaves the maximised state, and
    // both the old place and the style must be back.
    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(place_of(dlg), start);
    EXPECT_FALSE(WinQueryWindowULong(dlg, QWL_STYLE) & WS_MAXIMIZED);
}

// The command is sent straight to the frame, past the disabled menu item, so the refusal has to
// come from the frame itself.
TEST_F(DialogTest, AFrameWithoutASizingBorderIsNotMaximised)
{
    HWND dlg = load(DLG_ASK);
    const std::vector<SHORT> start = place_of(dlg);
    WinSendMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(place_of(dlg), start);
    EXPECT_FALSE(WinQueryWindowULong(dlg, QWL_STYLE) & WS_MAXIMIZED);
}

// A key pressed on the dialog (the focus in its entry field).
struct OpeningCase {
    const char *name;
    USHORT flags, chr, vkey;
    bool minimised_first;
    bool opens;
    std::vector<std::pair<USHORT, USHORT>> commands; // what the dialog got: id and source
};

void PrintTo(const OpeningCase &c, std::ostream *out) { *out << c.name; }

class SystemMenuKey : public DialogTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(SystemMenuKey, OpensTheMenu)
{
    const OpeningCase &c = GetParam();
    HWND dlg = load(DLG_FORM);
    HWND pulldown = sysmenu_pulldown(dlg);
    // With the focus in the entry field the key passes a control that takes typing, so the menu
    // key has to be recognised before it becomes text.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 101));
    if (c.minimised_first) WinSetWindowPos(dlg, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    // Drops what loading and focusing caused, so that commands(dlg) reports only what the key
    // brought.
    seen().clear();
    EXPECT_TRUE(pm_post_key(c.flags, c.chr, c.vkey));
    drain();
    // The pull-down has to be both visible and the one that counts as open, or neither. Comparing
    // with FALSE turns the BOOL into a bool that matches opens.
    EXPECT_EQ(WinIsWindowVisible(pulldown) != FALSE, c.opens);
    EXPECT_EQ(open_pulldown() == pulldown, c.opens);
    EXPECT_EQ(commands(dlg), c.commands);
    char text[8] = "";
    WinQueryWindowText(WinWindowFromID(dlg, 101), sizeof text, text);
    EXPECT_STREQ(text, "") << "the key was typed into the entry field";
}

// The key events carry a virtual key and a character at once, as Escape and Space do; the cases
// add only the shift states.
constexpr USHORT VK_CHARS = KC_VIRTUALKEY | KC_CHAR;

INSTANTIATE_TEST_SUITE_P(
    Keys, SystemMenuKey,
    testing::Values(OpeningCase{"ShiftEscape", VK_CHARS | KC_SHIFT, 0x1b, VK_ESC, false, true, {}},
                    OpeningCase{"AltSpace", VK_CHARS | KC_ALT, ' ', VK_SPACE, false, true, {}},
                    OpeningCase{"EscapeAloneIsCancel", VK_CHARS, 0x1b, VK_ESC, false, false, {{DID_CANCEL, 0}}},
                    OpeningCase{"CtrlShiftEscapeIsNoneOfThem",
                                VK_CHARS | KC_SHIFT | KC_CTRL,
                                0x1b,
                                VK_ESC,
                                false,
                                false,
                                {{DID_CANCEL, 0}}},
                    OpeningCase{"NotWhileMinimised", VK_CHARS | KC_SHIFT, 0x1b, VK_ESC, true, false, {}}),
    [](const testing::TestParamInfo<OpeningCase> &info) { return std::string(info.param.name); });

} // namespace
