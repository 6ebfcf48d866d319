// The list box's mouse and keys: choosing lines, the cursor line, scrolling
// and LN_ENTER.
#include <string>

#include "controls.h"
#include "listbox.h"

namespace {

constexpr USHORT LIST_ID = 110;
// Headless lines are 16 pixels high; a box 100 pixels high shows six whole
// lines and a part of a seventh.
constexpr SHORT LINE = 16;
constexpr SHORT HEIGHT = 100;
constexpr SHORT LINES = 20;

class ListInputTest : public ControlTest {
protected:
    void make(ULONG style)
    {
        if (list != NULLHANDLE) WinDestroyWindow(list);
        list = control(WC_LISTBOX, WS_VISIBLE | WS_TABSTOP | style, LIST_ID, 10, 10, 200, HEIGHT);
        for (int k = 0; k < LINES; ++k) {
            std::string text = "line " + std::to_string(k);
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()));
        }
        notices.clear();
    }

    // A point on a line shown at a row, counted from the top edge.
    void press_row(USHORT msg, int row) { mouse(list, msg, 20, static_cast<SHORT>(HEIGHT - 1 - row * LINE - 3)); }
    void click_row(int row)
    {
        press_row(WM_BUTTON1DOWN, row);
        press_row(WM_BUTTON1UP, row);
    }
    void vkey(USHORT vk, USHORT chr = 0) { key(KC_VIRTUALKEY | (chr != 0 ? KC_CHAR : 0), chr, vk); }

    std::vector<int> selected()
    {
        std::vector<int> out;
        const ListBox *box = listbox_of(list);
        for (size_t k = 0; k < box->lines.size(); ++k)
            if (box->lines[k].selected) out.push_back(static_cast<int>(k));
        return out;
    }
    const ListBox &box() { return *listbox_of(list); }
    std::vector<USHORT> codes()
    {
        std::vector<USHORT> out;
        for (const Notice &n : notices) {
            EXPECT_EQ(n.id, LIST_ID);
            out.push_back(n.code);
        }
        return out;
    }

    HWND list = NULLHANDLE;
};

TEST_F(ListInputTest, ClickSelectsInASingleSelectionBox)
{
    make(0);
    click_row(2);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), list);
    EXPECT_EQ(codes(), (std::vector<USHORT>{LN_SETFOCUS, LN_SELECT}));
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    EXPECT_EQ(box().cursor, 2);
    click_row(4);
    EXPECT_EQ(selected(), (std::vector<int>{4}));
    // The line chosen already: nothing changes, nothing is told.
    notices.clear();
    click_row(4);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ListInputTest, ClickTogglesInAMultipleSelectionBox)
{
    make(LS_MULTIPLESEL);
    click_row(1);
    click_row(3);
    EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
    click_row(1);
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_EQ(box().cursor, 1);
    EXPECT_EQ(codes(), (std::vector<USHORT>{LN_SETFOCUS, LN_SELECT, LN_SELECT, LN_SELECT}));
}

TEST_F(ListInputTest, ClicksHitTheLinesShownNotTheFirstLines)
{
    make(0);
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(15), MPVOID());
    click_row(1);
    EXPECT_EQ(selected(), (std::vector<int>{16}));
    // Below the last line there is no line to hit.
    click_row(5);
    EXPECT_EQ(selected(), (std::vector<int>{16}));
    EXPECT_EQ(box().cursor, 16);
}

// The program reads the selection when it is told of the double-click, so
// the first click's selection must be in place by then.
TEST_F(ListInputTest, DoubleClickEntersAfterTheFirstClickSelected)
{
    make(LS_MULTIPLESEL);
    std::vector<int> selected_when_entered;
    on_notice = [&](const Notice &n) {
        if (n.code == LN_ENTER) selected_when_entered = selected();
    };
    press_row(WM_BUTTON1DOWN, 2);
    press_row(WM_BUTTON1UP, 2);
    press_row(WM_BUTTON1DBLCLK, 2);
    press_row(WM_BUTTON1UP, 2);
    EXPECT_EQ(codes(), (std::vector<USHORT>{LN_SETFOCUS, LN_SELECT, LN_ENTER}));
    EXPECT_EQ(selected_when_entered, (std::vector<int>{2}));
    EXPECT_EQ(selected(), (std::vector<int>{2}));
}

// The program acts on the line entered, which LIT_CURSOR names, not on the
// first selected one: a double-click on a line below a selected one once ran
// the action on the line above.
TEST_F(ListInputTest, TheLineEnteredIsTheCursorLineWhateverElseIsSelected)
{
    make(LS_MULTIPLESEL);
    auto ask = [&](SHORT which) {
        return static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(which)), MPVOID())));
    };
    std::vector<std::pair<SHORT, SHORT>> entered; // cursor line, first selected
    on_notice = [&](const Notice &n) {
        if (n.code == LN_ENTER) entered.emplace_back(ask(LIT_CURSOR), ask(LIT_FIRST));
    };
    click_row(1);
    press_row(WM_BUTTON1DOWN, 3);
    press_row(WM_BUTTON1UP, 3);
    press_row(WM_BUTTON1DBLCLK, 3);
    press_row(WM_BUTTON1UP, 3);
    // Enter on a line that was never selected: no Space first.
    vkey(VK_DOWN);
    vkey(VK_NEWLINE, '\r');
    EXPECT_EQ(entered, (std::vector<std::pair<SHORT, SHORT>>{{3, 1}, {4, 1}}));
    EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
    WinSendMsg(list, LM_DELETEALL, MPVOID(), MPVOID());
    EXPECT_EQ(ask(LIT_CURSOR), LIT_NONE) << "an empty list has no cursor line";
}

TEST_F(ListInputTest, DoubleClickBelowTheLinesEntersNothing)
{
    make(0);
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(18), MPVOID());
    press_row(WM_BUTTON1DBLCLK, 4);
    for (USHORT code : codes())
        EXPECT_NE(code, LN_ENTER);
}

TEST_F(ListInputTest, EnterEntersAndSpaceTogglesTheCursorLine)
{
    make(LS_MULTIPLESEL);
    WinSetFocus(HWND_DESKTOP, list);
    notices.clear();
    vkey(VK_NEWLINE, '\r');
    vkey(VK_DOWN);
    vkey(VK_DOWN);
    vkey(VK_SPACE, ' ');
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    vkey(VK_SPACE, ' ');
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(codes(), (std::vector<USHORT>{LN_ENTER, LN_SELECT, LN_SELECT}));
    EXPECT_TRUE(keys_passed_on.empty());
}

TEST_F(ListInputTest, CursorKeysMoveTheCursorAndScrollItIntoView)
{
    struct Step {
        USHORT vkey;
        SHORT cursor;
        SHORT top;
    } steps[] = {
        {VK_DOWN, 1, 0}, {VK_END, 19, 14},      {VK_DOWN, 19, 14}, {VK_PAGEUP, 13, 13},
        {VK_UP, 12, 12}, {VK_PAGEDOWN, 18, 13}, {VK_HOME, 0, 0},   {VK_UP, 0, 0},
    };
    for (ULONG style : {ULONG{0}, LS_MULTIPLESEL}) {
        make(style);
        WinSetFocus(HWND_DESKTOP, list);
        for (const Step &s : steps) {
            vkey(s.vkey);
            EXPECT_EQ(box().cursor, s.cursor) << "key " << s.vkey << " style " << style;
            EXPECT_EQ(box().top, s.top) << "key " << s.vkey << " style " << style;
            // The selection follows the cursor only with a single selection.
            EXPECT_EQ(selected(), style == 0 ? std::vector<int>{s.cursor} : std::vector<int>{});
        }
    }
}

// What the user does after the list was filled: a key, the view moved by
// the wheel or the scroll bar (both set the top line), or one more line
// inserted as the list was filled.
struct Step {
    enum Kind { Key, ScrollTo, Insert } kind;
    USHORT value; // the virtual key, or the top line scrolled to
};
constexpr Step press(USHORT vk) { return {Step::Key, vk}; }
constexpr Step scroll_to(USHORT top) { return {Step::ScrollTo, top}; }
constexpr Step insert_more() { return {Step::Insert, 0}; }

// A search empties the list and fills it in sorted order, each new line
// often before every line there; the list was used before, its cursor put
// on line 7. After the search the cursor is on the first line, and once
// the user has put it on a line it stays on that line. A key first brings
// a cursor line scrolled out of view back into view, then moves on from it.
TEST_F(ListInputTest, AfterAListIsFilledTheCursorIsOnItsFirstLineAndKeysMoveFromThere)
{
    struct Case {
        const char *what;
        SHORT where; // how the lines are inserted
        std::vector<Step> steps;
        SHORT cursor, top;
    } cases[] = {
        {"newest first", LIT_SORTDESCENDING, {}, 0, 0},
        {"in name order", LIT_SORTASCENDING, {}, 0, 0},
        {"appended", LIT_END, {}, 0, 0},
        {"newest first, Down", LIT_SORTDESCENDING, {press(VK_DOWN)}, 1, 0},
        {"in name order, Down", LIT_SORTASCENDING, {press(VK_DOWN)}, 1, 0},
        {"newest first, Page Down", LIT_SORTDESCENDING, {press(VK_PAGEDOWN)}, 6, 1},
        {"newest first, End", LIT_SORTDESCENDING, {press(VK_END)}, 19, 14},
        {"newest first, Up", LIT_SORTDESCENDING, {press(VK_UP)}, 0, 0},
        {"a line more before the cursor, which no one put", LIT_SORTDESCENDING, {insert_more()}, 0, 0},
        {"a line more before the cursor put on line 2",
         LIT_SORTDESCENDING,
         {press(VK_DOWN), press(VK_DOWN), insert_more()},
         3,
         0},
        {"a line more after the cursor", LIT_END, {press(VK_DOWN), insert_more()}, 1, 0},
        {"scrolled away: the cursor stays on its line",
         LIT_SORTDESCENDING,
         {press(VK_DOWN), press(VK_DOWN), scroll_to(10)},
         2,
         10},
        {"scrolled below the cursor, Down", LIT_SORTDESCENDING, {scroll_to(10), press(VK_DOWN)}, 1, 0},
        {"scrolled below the cursor, Page Down", LIT_SORTDESCENDING, {scroll_to(10), press(VK_PAGEDOWN)}, 6, 1},
        {"scrolled below the cursor, Space", LIT_SORTDESCENDING, {scroll_to(10), press(VK_SPACE)}, 0, 0},
        {"scrolled below the cursor, Enter", LIT_SORTDESCENDING, {scroll_to(10), press(VK_NEWLINE)}, 0, 0},
        {"scrolled above the cursor, Up", LIT_SORTDESCENDING, {press(VK_END), scroll_to(0), press(VK_UP)}, 18, 14},
        {"scrolled above the cursor, Page Up",
         LIT_SORTDESCENDING,
         {press(VK_END), scroll_to(0), press(VK_PAGEUP)},
         13,
         13},
        {"scrolled above the cursor, Home", LIT_SORTDESCENDING, {press(VK_END), scroll_to(0), press(VK_HOME)}, 0, 0},
    };
    auto ask = [&](USHORT msg, SHORT which) {
        return static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(list, msg, MPFROMSHORT(static_cast<USHORT>(which)), MPVOID())));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        make(LS_MULTIPLESEL);
        WinSetFocus(HWND_DESKTOP, list);
        for (int k = 0; k < 7; ++k)
            vkey(VK_DOWN);
        ASSERT_EQ(ask(LM_QUERYSELECTION, LIT_CURSOR), 7);
        WinSendMsg(list, LM_DELETEALL, MPVOID(), MPVOID());
        // Each line goes before every line there when it is inserted in
        // order; appended, they come in the list's order.
        auto insert = [&](int n) {
            const int number = c.where == LIT_SORTASCENDING ? LINES - n : n;
            const std::string text = "found " + std::string(number < 10 ? "0" : "") + std::to_string(number);
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(c.where)), MPFROMP(text.c_str()));
        };
        for (int n = 0; n < LINES; ++n)
            insert(n);
        for (const Step &s : c.steps) {
            if (s.kind == Step::Key)
                vkey(s.value, s.value == VK_SPACE ? ' ' : s.value == VK_NEWLINE ? '\r' : 0);
            else if (s.kind == Step::ScrollTo)
                WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(s.value), MPVOID());
            else
                insert(LINES);
        }
        EXPECT_EQ(ask(LM_QUERYSELECTION, LIT_CURSOR), c.cursor);
        EXPECT_EQ(ask(LM_QUERYTOPINDEX, 0), c.top);
    }
}

TEST_F(ListInputTest, OtherKeysGoToTheDialog)
{
    make(0);
    WinSetFocus(HWND_DESKTOP, list);
    vkey(VK_TAB, '\t');
    vkey(VK_ESC, 0x1b);
    EXPECT_EQ(keys_passed_on, (std::vector<USHORT>{VK_TAB, VK_ESC}));
}

TEST_F(ListInputTest, FocusChangesAreTold)
{
    make(0);
    HWND other = control(WC_BUTTON, WS_VISIBLE | WS_TABSTOP, 1, 300, 10, 80, 24, "OK");
    WinSetFocus(HWND_DESKTOP, list);
    WinSetFocus(HWND_DESKTOP, other);
    EXPECT_EQ(codes(), (std::vector<USHORT>{LN_SETFOCUS, LN_KILLFOCUS}));
    EXPECT_EQ(reply(list, WM_QUERYDLGCODE), DLGC_LISTBOX);
}

} // namespace
