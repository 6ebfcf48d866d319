// Push buttons, check boxes and radio buttons: what a click does, whom it
// tells and when.
#include "controls.h"

namespace {

// WS_TABSTOP matters to the mouse tests: a press on a button that has it takes the focus, and a
// press on one without it does not.
constexpr ULONG SHOWN = WS_VISIBLE | WS_TABSTOP;

MPARAM check_mp(USHORT check) { return MPFROMSHORT(check); }

class ButtonTest : public ControlTest {
protected:
    HWND button(ULONG style, USHORT id, PCSZ text = "Button")
    {
        // next moves each button 30 further along y (10, 40, 70 and so on), so buttons 24 high do
        // not overlap and a mouse point hits the intended one.
        return control(WC_BUTTON, SHOWN | style, id, 10, static_cast<SHORT>(10 + 30 * next++), 100, 24, text);
    }
    SHORT check_of(HWND hwnd) { return reply(hwnd, BM_QUERYCHECK); }

    int next = 0;
};

TEST_F(ButtonTest, EveryTypeTellsTheDialogWhatItIs)
{
    struct Case {
        ULONG style;
        USHORT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_PUSHBUTTON},
        {BS_PUSHBUTTON | BS_DEFAULT, DLGC_BUTTON | DLGC_PUSHBUTTON | DLGC_DEFAULT},
        {BS_CHECKBOX, DLGC_BUTTON | DLGC_CHECKBOX},
        {BS_AUTOCHECKBOX, DLGC_BUTTON | DLGC_CHECKBOX},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
    };
    // Compared for equality, so a surplus flag fails too: a plain push button must not claim
    // DLGC_DEFAULT, and the auto styles answer the same as the plain ones.
    for (const Case &c : cases)
        EXPECT_EQ(reply(button(c.style, 1), WM_QUERYDLGCODE), c.code) << "style " << c.style;
}

TEST_F(ButtonTest, BmSetDefaultMakesAndUnmakesTheDefault)
{
    HWND push = button(BS_PUSHBUTTON, 1);
    WinSendMsg(push, BM_SETDEFAULT, MPFROMSHORT(TRUE), MPVOID());
    EXPECT_TRUE(WinQueryWindowULong(push, QWL_STYLE) & BS_DEFAULT);
    EXPECT_TRUE(reply(push, WM_QUERYDLGCODE) & DLGC_DEFAULT);
    WinSendMsg(push, BM_SETDEFAULT, MPFROMSHORT(FALSE), MPVOID());
    EXPECT_FALSE(reply(push, WM_QUERYDLGCODE) & DLGC_DEFAULT);
}

// The program's start-up search relies on this: the click from inside
// WM_INITDLG must run from the message loop, after start-up.
TEST_F(ButtonTest, BmClickQueuesTheCommandInsteadOfSendingIt)
{
    HWND search = button(BS_PUSHBUTTON | BS_DEFAULT, 1, " Search ");
    WinSendMsg(search, BM_CLICK, MPVOID(), MPVOID());
    // A command that was sent would already be recorded here, so an empty list before drain() is
    // what shows that it was queued.
    EXPECT_TRUE(commands.empty());
    drain();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 1);
    EXPECT_EQ(commands[0].source, CMDSRC_PUSHBUTTON);
    // A push button speaks through WM_COMMAND alone; a WM_CONTROL on top of it would turn up here.
    EXPECT_TRUE(notices.empty());
}

TEST_F(ButtonTest, PressAndReleaseOverThePushButtonIssuesItsCommand)
{
    HWND push = button(BS_PUSHBUTTON, 4);
    mouse(push, WM_BUTTON1DOWN, 5, 5);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), push);
    // mouse() handles the message before it returns, so the state between press and release can be
    // looked at here.
    EXPECT_EQ(reply(push, BM_QUERYHILITE), TRUE);
    EXPECT_TRUE(commands.empty());
    mouse(push, WM_BUTTON1UP, 6, 6);
    EXPECT_EQ(reply(push, BM_QUERYHILITE), FALSE);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 4);
}

TEST_F(ButtonTest, ReleaseAwayFromThePushButtonIssuesNothing)
{
    HWND push = button(BS_PUSHBUTTON, 4);
    mouse(push, WM_BUTTON1DOWN, 5, 5);
    // The button holds the mouse, so it sees the move and the release
    // elsewhere.
    mouse(push, WM_MOUSEMOVE, 300, 300);
    // The highlight follows the pointer while the button is held: off at 300,300, which is outside
    // its 100 by 24 area, and on again at 5,5.
    EXPECT_EQ(reply(push, BM_QUERYHILITE), FALSE);
    mouse(push, WM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(reply(push, BM_QUERYHILITE), TRUE);
    // No move precedes this release, so the button is still highlighted and has to judge by the
    // point of the release itself.
    mouse(push, WM_BUTTON1UP, 300, 300);
    EXPECT_EQ(reply(push, BM_QUERYHILITE), FALSE);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
    // Commands are queued, so the queue is emptied once more before the test concludes that none
    // was issued.
    drain();
    EXPECT_TRUE(commands.empty());
}

TEST_F(ButtonTest, PressOnAButtonWithoutTabStopLeavesTheFocus)
{
    HWND tabbed = button(BS_PUSHBUTTON, 1);
    // Made with control() because button() would add WS_TABSTOP through SHOWN.
    HWND save = control(WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, 5, 200, 10, 90, 24, "Save");
    WinSetFocus(HWND_DESKTOP, tabbed);
    click(save, 5, 5);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), tabbed);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 5);
}

TEST_F(ButtonTest, SpaceAndEnterPressThePushButtonWithTheFocus)
{
    HWND push = button(BS_PUSHBUTTON, 4);
    WinSetFocus(HWND_DESKTOP, push);
    // Neither key is followed by a key-up message, so the press alone must issue the command, once
    // for each key.
    key(KC_CHAR | KC_VIRTUALKEY, ' ', VK_SPACE);
    key(KC_CHAR | KC_VIRTUALKEY, '\r', VK_NEWLINE);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].id, 4);
    EXPECT_TRUE(keys_passed_on.empty());
}

TEST_F(ButtonTest, OtherKeysGoOnToTheDialog)
{
    HWND box = button(BS_AUTOCHECKBOX, 210);
    WinSetFocus(HWND_DESKTOP, box);
    key(KC_CHAR | KC_VIRTUALKEY, '\t', VK_TAB);
    // Enter presses a push button but means nothing to a check box, so it has to reach the dialog
    // and leave the check at 0.
    key(KC_CHAR | KC_VIRTUALKEY, '\r', VK_NEWLINE);
    key(KC_VIRTUALKEY, 0, VK_DOWN);
    EXPECT_EQ(keys_passed_on, (std::vector<USHORT>{VK_TAB, VK_NEWLINE, VK_DOWN}));
    EXPECT_EQ(check_of(box), 0);
}

// The program keeps a flag per check box that it toggles on every
// notification, so the box must have changed, once, when it is told.
TEST_F(ButtonTest, AutoCheckBoxTogglesBeforeItTellsTheOwnerAtOnce)
{
    HWND box = button(BS_AUTOCHECKBOX, 210);
    std::vector<SHORT> check_when_told;
    // The state is queried from inside the notification, so it records what the owner would see at
    // that moment, not what the box settles on later.
    on_notice = [&](const Notice &n) { check_when_told.push_back(check_of(n.from)); };

    WinSendMsg(box, BM_CLICK, MPVOID(), MPVOID());
    // There is no drain() before this check: the notice must be sent during BM_CLICK, unlike a
    // push button's queued command.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, 210);
    EXPECT_EQ(notices[0].code, BN_CLICKED);
    EXPECT_EQ(notices[0].from, box);

    click(box, 5, 5);
    WinSetFocus(HWND_DESKTOP, box);
    key(KC_CHAR | KC_VIRTUALKEY, ' ', VK_SPACE);
    // The three ways to click, in turn: BM_CLICK takes the box from 0 to 1, the mouse back to 0,
    // and the space bar to 1 again.
    EXPECT_EQ(check_when_told, (std::vector<SHORT>{1, 0, 1}));
    EXPECT_EQ(check_of(box), 1);
    EXPECT_TRUE(commands.empty());
}

// Double-click notices must not toggle the program's flag a third time.
TEST_F(ButtonTest, DoubleClickOnACheckBoxIsTwoClicks)
{
    HWND box = button(BS_AUTOCHECKBOX, 211);
    mouse(box, WM_BUTTON1DOWN, 5, 5);
    mouse(box, WM_BUTTON1UP, 5, 5);
    // The double-click message stands in place of the second press, so each of the two releases
    // completes a click and the check goes 0, 1, 0.
    mouse(box, WM_BUTTON1DBLCLK, 5, 5);
    mouse(box, WM_BUTTON1UP, 5, 5);
    EXPECT_EQ(notices.size(), 2u);
    for (const Notice &n : notices)
        EXPECT_EQ(n.code, BN_CLICKED);
    EXPECT_EQ(check_of(box), 0);
}

TEST_F(ButtonTest, PlainCheckBoxTellsButLeavesTheCheckToTheProgram)
{
    HWND box = button(BS_CHECKBOX, 212);
    WinSendMsg(box, BM_CLICK, MPVOID(), MPVOID());
    EXPECT_EQ(notices.size(), 1u);
    // Without the auto style the notice is all that a click produces; the check stays at 0 until
    // someone sends BM_SETCHECK.
    EXPECT_EQ(check_of(box), 0);
}

TEST_F(ButtonTest, BmSetCheckAnswersThePreviousStateAndTellsNobody)
{
    HWND box = button(BS_AUTOCHECKBOX, 210);
    HWND radio = button(BS_AUTORADIOBUTTON | WS_GROUP, 202);
    struct Case {
        HWND hwnd;
        USHORT set;
        SHORT before;
        SHORT after;
    } cases[] = {
        {box, 1, 0, 1}, {box, 1, 1, 1}, {box, 0, 1, 0}, {radio, 1, 0, 1}, {radio, 0, 1, 0},
    };
    // The cases depend on their order, as each starts from the state the last one left: the box
    // goes 0, 1, 1, 0, and its second case covers setting a check that is already set.
    for (const Case &c : cases) {
        EXPECT_EQ(reply(c.hwnd, BM_SETCHECK, check_mp(c.set)), c.before);
        EXPECT_EQ(check_of(c.hwnd), c.after);
    }
    drain();
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(commands.empty());
}

// Two groups in template order, each begun by a WS_GROUP control, like the
// options and the actions of the search dialog.
class RadioGroupTest : public ButtonTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because it creates the dialog that control() uses as parent
        // and owner.
        ButtonTest::SetUp();
        control(WC_STATIC, WS_VISIBLE | WS_GROUP | SS_TEXT, 50, 300, 10, 100, 16, "Files Found:");
        // The ids fall while the position rises, so first[2] has id 200 and a result taken from
        // the ids would not pass for one taken from the order.
        for (USHORT id : {202, 201, 200})
            first.push_back(button(BS_AUTORADIOBUTTON, id));
        // This list box has no WS_GROUP and so still belongs to the first group, which ends at the
        // group box below; a walk through the group must cope with a control that is not a radio
        // button.
        control(WC_LISTBOX, WS_VISIBLE, 110, 300, 40, 100, 50);
        control(WC_STATIC, WS_VISIBLE | WS_GROUP | SS_GROUPBOX, 50, 300, 100, 100, 50, "Other");
        for (USHORT id : {300, 301})
            second.push_back(button(BS_AUTORADIOBUTTON, id));
    }

    // Lists the first group's three states and then the second's two, so {0, 0, 1, 0, 1} means
    // first[2] and second[1] are checked.
    std::vector<SHORT> checks()
    {
        std::vector<SHORT> out;
        for (HWND hwnd : first)
            out.push_back(check_of(hwnd));
        for (HWND hwnd : second)
            out.push_back(check_of(hwnd));
        return out;
    }

    std::vector<HWND> first, second;
};

TEST_F(RadioGroupTest, ClickChecksOneAndUnchecksTheRestOfItsGroupOnly)
{
    // One button is checked in each group beforehand: first[0] has to lose its check to the click,
    // and second[1] has to keep it.
    WinSendMsg(first[0], BM_SETCHECK, check_mp(1), MPVOID());
    WinSendMsg(second[1], BM_SETCHECK, check_mp(1), MPVOID());

    click(first[2], 5, 5);
    EXPECT_EQ(checks(), (std::vector<SHORT>{0, 0, 1, 0, 1}));
    // One notice means that first[0] lost its check silently; just the clicked button tells the
    // dialog.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, 200);
    EXPECT_EQ(notices[0].code, BN_CLICKED);

    WinSendMsg(second[0], BM_CLICK, MPVOID(), MPVOID());
    EXPECT_EQ(checks(), (std::vector<SHORT>{0, 0, 1, 1, 0}));
}

TEST_F(RadioGroupTest, ClickOnTheCheckedOneKeepsItCheckedAndStillTells)
{
    WinSendMsg(first[1], BM_SETCHECK, check_mp(1), MPVOID());
    WinSendMsg(first[1], BM_CLICK, MPVOID(), MPVOID());
    // A checked radio button does not toggle as an auto check box would, yet its owner is still
    // told of the click.
    EXPECT_EQ(checks(), (std::vector<SHORT>{0, 1, 0, 0, 0}));
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(RadioGroupTest, CheckIndexCountsTheRadioButtonsOfTheGroup)
{
    // With nothing checked the answer is -1, which compares as such because reply() returns a
    // signed SHORT.
    EXPECT_EQ(reply(first[0], BM_QUERYCHECKINDEX), -1);
    WinSendMsg(first[2], BM_CLICK, MPVOID(), MPVOID());
    WinSendMsg(second[1], BM_CLICK, MPVOID(), MPVOID());
    // Any button of the group may be asked. The static text that begins the group is not counted,
    // so first[2], its fourth control, has index 2.
    for (HWND hwnd : first)
        EXPECT_EQ(reply(hwnd, BM_QUERYCHECKINDEX), 2);
    EXPECT_EQ(reply(second[0], BM_QUERYCHECKINDEX), 1);
}

} // namespace
