// The dialog manager: dialogs built from templates, their initialisation,
// the keyboard moves between controls, and modal dialogs.
#include <string>

#include "dialog_fixture.h"
#include "listbox.h"
#include "window.h"

namespace {

struct Built {
    USHORT id;
    std::string cls;
    std::string text;
    LONG x, y, cx, cy;
};

// Headless: 2 pixels per dialog unit both ways; the client area starts
// inside the 4-pixel border.
const Built form_children[] = {
    {50, "#5", "Name:", 24, 164, 80, 16},
    {101, "#6", "", 124, 164, 200, 16},
    {60, "#5", "Options", 24, 104, 360, 50},
    {210, "#3", "Deep", 34, 114, 120, 20},
    {51, "#5", "Mode:", 24, 84, 60, 16},
    {201, "#3", "One", 84, 84, 60, 20},
    {202, "#3", "Two", 154, 84, 60, 20},
    {203, "#3", "Three", 224, 84, 60, 20},
    {110, "#7", "", 24, 44, 360, 36},
    {61, "#5", "", 304, 84, 80, 20},
    {1, "#3", "Go", 24, 12, 80, 24},
    {4, "#3", "More", 124, 12, 80, 24},
    {2, "#3", "Cancel", 224, 12, 80, 24},
    // The frame controls come after the template's, along the top edge.
    {FID_TITLEBAR, "#9", "Form", 20, 204, 368, 16},
    {FID_SYSMENU, "#4", "", 4, 204, 16, 16},
    {FID_MINMAX, "#4", "", 388, 204, 16, 16},
};

TEST_F(DialogTest, ControlsAreBuiltInTemplateOrderFromDialogUnits)
{
    HWND dlg = load(DLG_FORM);
    ASSERT_NE(dlg, NULLHANDLE);
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(dlg, &swp));
    EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}), (std::vector<LONG>{20, 40, 408, 224}))
        << "the template's size is the client area";

    HENUM henum = WinBeginEnumWindows(dlg);
    for (const Built &want : form_children) {
        HWND child = WinGetNextWindow(henum);
        ASSERT_NE(child, NULLHANDLE) << "control " << want.id;
        char cls[16], text[32];
        WinQueryClassName(child, sizeof cls, cls);
        WinQueryWindowText(child, sizeof text, text);
        ASSERT_TRUE(WinQueryWindowPos(child, &swp));
        EXPECT_EQ(WinQueryWindowUShort(child, QWS_ID), want.id);
        EXPECT_EQ(cls, want.cls) << "control " << want.id;
        EXPECT_EQ(text, want.text) << "control " << want.id;
        EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}),
                  (std::vector<LONG>{want.x, want.y, want.cx, want.cy}))
            << "control " << want.id;
        EXPECT_EQ(WinQueryWindow(child, QW_OWNER, FALSE), dlg);
    }
    EXPECT_EQ(WinGetNextWindow(henum), NULLHANDLE);
    EXPECT_TRUE(WinEndEnumWindows(henum));
    EXPECT_EQ(find_window(WinWindowFromID(dlg, 110))->font, "10.System Monospaced");

    POINTL units[] = {{10, 20}};
    ASSERT_TRUE(WinMapDlgPoints(dlg, units, 1, TRUE));
    EXPECT_EQ(units[0].x, 20);
    ASSERT_TRUE(WinMapDlgPoints(dlg, units, 1, FALSE));
    EXPECT_EQ(units[0].y, 20);
}

TEST_F(DialogTest, AMissingTemplateOrAnUnknownClassMakesNoDialog)
{
    EXPECT_EQ(load(999), NULLHANDLE);
    EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, procedure, 7, DLG_FORM, nullptr), NULLHANDLE)
        << "only the program's own module has resources";
}

// Where the focus is after WinLoadDlg, by what the procedure did in WM_INITDLG.
struct FocusCase {
    const char *name;
    USHORT focus_to; // the control the procedure gave the focus, or 0
    bool reply;      // what it answered
    USHORT expected; // id of the focus window afterwards, 0 for none
};

class InitDialog : public DialogTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(InitDialog, ArrivesBeforeTheDialogShowsAndPlacesTheFocus)
{
    const FocusCase &c = GetParam();
    int params = 0;
    bool visible_during_init = true;
    HWND first_tab_stop = NULLHANDLE;
    PVOID got_params = nullptr;
    handler = [&](HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) -> std::optional<MRESULT> {
        if (msg != WM_INITDLG) return std::nullopt;
        visible_during_init = WinIsWindowVisible(hwnd);
        first_tab_stop = HWNDFROMMP(mp1);
        got_params = PVOIDFROMMP(mp2);
        if (c.focus_to) WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, c.focus_to));
        return MRFROMLONG(c.reply);
    };
    HWND dlg = load(DLG_FORM, &params);
    ASSERT_NE(dlg, NULLHANDLE);
    EXPECT_FALSE(visible_during_init);
    EXPECT_TRUE(WinIsWindowVisible(dlg));
    EXPECT_EQ(first_tab_stop, WinWindowFromID(dlg, 101));
    EXPECT_EQ(got_params, &params);
    EXPECT_EQ(focus_id(), c.expected);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), dlg);
}

INSTANTIATE_TEST_SUITE_P(FocusRules, InitDialog,
                         testing::Values(FocusCase{"LeftAlone", 0, false, 101},
                                         FocusCase{"SetByTheProcedure", 110, false, 110},
                                         FocusCase{"TrueMeansTheProcedureSawToIt", 0, true, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// One key from a control, and where the focus goes.
struct Move {
    USHORT from;
    USHORT vkey;
    USHORT flags;
    USHORT to;
};

TEST_F(DialogTest, TabAndArrowsMoveInTemplateOrder)
{
    HWND dlg = load(DLG_FORM);
    ASSERT_NE(dlg, NULLHANDLE);
    const Move moves[] = {
        // Tab stops only, wrapping both ways: no labels, no 203, no Cancel.
        {101, VK_TAB, 0, 210},
        {210, VK_TAB, 0, 201},
        {202, VK_TAB, 0, 110},
        {110, VK_TAB, 0, 1},
        {4, VK_TAB, 0, 101},
        {101, VK_BACKTAB, KC_SHIFT, 4},
        {201, VK_BACKTAB, KC_SHIFT, 210},
        // Arrows stay in the group that the label "Mode:" starts and the
        // group box 61 ends, passing over the label and wrapping.
        {201, VK_DOWN, 0, 202},
        {202, VK_RIGHT, 0, 203},
        {203, VK_DOWN, 0, 110},
        {201, VK_UP, 0, 110},
        {210, VK_DOWN, 0, 210},
    };
    for (const Move &m : moves) {
        ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, m.from)));
        key(m.vkey, m.flags);
        EXPECT_EQ(focus_id(), m.to) << "key " << m.vkey << " from " << m.from;
    }
}

// The list, which scrolls sideways as the program's does, stands in the
// radio buttons' group: Left and Right passed on by it once moved the focus
// onto a radio button and so checked it. They scroll the list sideways and
// leave the focus and the checks alone.
TEST_F(DialogTest, LeftAndRightInTheListScrollItAndNeverLeaveIt)
{
    HWND dlg = load(DLG_FORM);
    ASSERT_NE(dlg, NULLHANDLE);
    HWND list = WinWindowFromID(dlg, 110);
    const std::string wide(300, 'w');
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(wide.c_str()));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, list));
    auto checks = [&] {
        std::vector<USHORT> out;
        for (USHORT id : {201, 202, 203})
            out.push_back(SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID(), MPVOID())));
        return out;
    };
    const std::vector<USHORT> before = checks();
    const struct {
        USHORT vkey;
        LONG scroll;
    } steps[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 3}, {VK_LEFT, 2}, {VK_LEFT, 1}, {VK_LEFT, 0}, {VK_LEFT, 0}};
    for (const auto &step : steps) {
        key(step.vkey);
        EXPECT_EQ(focus_id(), 110) << "key " << step.vkey;
        EXPECT_EQ(listbox_of(list)->scroll, step.scroll) << "key " << step.vkey;
    }
    EXPECT_EQ(checks(), before);
}

// Keys queued in one burst go where the focus is as each is taken: the
// text typed after a Tab lands in the next field, not all in the first.
TEST_F(DialogTest, TypeAheadAcrossATabLandsInTheNextField)
{
    HWND dlg = load(DLG_FIELDS);
    ASSERT_NE(dlg, NULLHANDLE);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 101)));
    for (char c : std::string("C:*.txt\thello")) {
        const bool tab = c == '\t';
        ASSERT_TRUE(pm_post_key(static_cast<USHORT>(KC_CHAR | (tab ? KC_VIRTUALKEY : 0)), static_cast<UCHAR>(c),
                                tab ? VK_TAB : 0));
    }
    drain();
    char text[32];
    WinQueryDlgItemText(dlg, 101, sizeof text, text);
    EXPECT_STREQ(text, "C:*.txt");
    WinQueryDlgItemText(dlg, 102, sizeof text, text);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(focus_id(), 102);
}

TEST_F(DialogTest, ArrowsOntoARadioButtonCheckIt)
{
    HWND dlg = load(DLG_FORM);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 201));
    key(VK_DOWN);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, 202, BM_QUERYCHECK, MPVOID(), MPVOID())), 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, 201, BM_QUERYCHECK, MPVOID(), MPVOID())), 0);
}

TEST_F(DialogTest, EnterIssuesTheDefaultButtonAndEscapeCancels)
{
    HWND dlg = load(DLG_FORM);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 101));
    key(VK_NEWLINE);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 210));
    key(VK_NEWLINE);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 4));
    key(VK_NEWLINE);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, 101));
    key(VK_ESC);
    using Commands = std::vector<std::pair<USHORT, USHORT>>;
    EXPECT_EQ(
        commands(dlg),
        (Commands{{1, CMDSRC_PUSHBUTTON}, {1, CMDSRC_PUSHBUTTON}, {4, CMDSRC_PUSHBUTTON}, {DID_CANCEL, CMDSRC_OTHER}}))
        << "Enter on a push button is that button";
    EXPECT_TRUE(WinIsWindow(hab, dlg));
}

// What the modal dialog's procedure does once its loop runs, and what
// WinDlgBox answers then.
struct ModalCase {
    const char *name;
    std::function<void(HWND)> act;
    USHORT result;
};

class ModalDialog : public DialogTest, public testing::WithParamInterface<ModalCase> {};

TEST_P(ModalDialog, RunsItsLoopWithTheOwnerDisabled)
{
    const ModalCase &c = GetParam();
    HWND owner = load(DLG_FORM);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(owner, 101));
    HWND modal = NULLHANDLE;
    bool owner_enabled_inside = true;
    handler = [&](HWND hwnd, USHORT msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG && c.act) WinPostMsg(hwnd, WM_USER, MPVOID(), MPVOID());
        if (msg != WM_USER) return std::nullopt;
        modal = hwnd;
        owner_enabled_inside = WinIsWindowEnabled(owner);
        c.act(hwnd);
        return MRFROMLONG(0);
    };
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, owner, procedure, NULLHANDLE, DLG_ASK, nullptr), c.result);
    if (c.act) {
        EXPECT_FALSE(owner_enabled_inside);
        EXPECT_FALSE(WinIsWindow(hab, modal));
    }
    EXPECT_TRUE(WinIsWindowEnabled(owner));
    EXPECT_EQ(focus_id(), 101) << "the focus goes back where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ModalDialog,
    testing::Values(ModalCase{"Dismissed", [](HWND hwnd) { WinDismissDlg(hwnd, 42); }, 42},
                    ModalCase{"Closed", [](HWND hwnd) { WinSendMsg(hwnd, WM_CLOSE, MPVOID(), MPVOID()); }, DID_CANCEL},
                    ModalCase{"EscapePressed",
                              [](HWND hwnd) {
                                  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, 257));
                                  pm_post_key(KC_VIRTUALKEY | KC_CHAR, 0x1b, VK_ESC);
                                  DialogTest::keep_commands = false;
                              },
                              DID_CANCEL},
                    ModalCase{"Destroyed", [](HWND hwnd) { WinDestroyWindow(hwnd); }, DID_ERROR},
                    // Headless input has ended: nothing can come any more.
                    ModalCase{"InputEnded", nullptr, DID_CANCEL}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
