// The list box's scroll bars and sideways scrolling, on a driver that gives
// list metrics, and sideways scrolling on one without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "headless.h"
#include "listbox.h"

namespace {

constexpr USHORT LIST_ID = 110;
constexpr PCSZ OWNER_CLASS = "ListScrollOwner";

// Lines 10 high, steps 5 wide, scroll bars 12 thick. A box 200 by 100 with
// both bars shows 8 lines (88 pixels) and 37 steps (188 pixels).
constexpr LONG LINE = 10, STEP = 5, BAR = 12;
constexpr SHORT CX = 200, CY = 100;
constexpr int LINES = 40;
constexpr SHORT ROWS = 8, LAST_TOP = LINES - ROWS;
constexpr LONG COLUMNS = 37, LONGEST = 100, LAST_SCROLL = LONGEST - COLUMNS;

PmDriver with_list_metrics()
{
    PmDriver driver = headless_driver;
    driver.list_metrics = [](HWND) { return ListMetrics{LINE, STEP, BAR, BAR}; };
    return driver;
}

const PmDriver scrolling_driver = with_list_metrics();

PmDriver with_indent()
{
    PmDriver driver = headless_driver;
    driver.list_metrics = [](HWND) { return ListMetrics{LINE, STEP, BAR, BAR, 4}; };
    return driver;
}

const PmDriver indented_driver = with_indent();

// The keys the list box passed on to its owner.
std::vector<USHORT> passed_on;

MRESULT owner_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CHAR) {
        passed_on.push_back(SHORT2FROMMP(mp2));
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class ListScroll : public testing::Test {
protected:
    void open(const PmDriver &driver, ULONG style = LS_HORZSCROLL)
    {
        hab = pm_initialize(driver);
        ASSERT_NE(hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab, 0), NULLHANDLE);
        ASSERT_TRUE(WinRegisterClass(hab, OWNER_CLASS, owner_proc, 0, 0));
        HWND owner = WinCreateWindow(HWND_DESKTOP, OWNER_CLASS, "", WS_VISIBLE, 0, 0, 640, 480, NULLHANDLE, HWND_TOP, 1,
                                     nullptr, nullptr);
        list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE | style, 10, 10, CX, CY, owner, HWND_TOP, LIST_ID,
                               nullptr, nullptr);
        ASSERT_NE(list, NULLHANDLE);
        for (int k = 0; k < LINES; ++k) {
            std::string text = k == 5 ? std::string(LONGEST, 'w') : "line " + std::to_string(k);
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()));
        }
        WinSetFocus(HWND_DESKTOP, list);
        passed_on.clear();
    }
    void TearDown() override
    {
        if (hab != NULLHANDLE) {
            EXPECT_TRUE(WinTerminate(hab));
        }
    }

    void drain()
    {
        QMSG qmsg;
        for (int handled = 0; WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE); ++handled) {
            ASSERT_LT(handled, 10000) << "the queue never empties";
            WinDispatchMsg(hab, &qmsg);
        }
    }
    void mouse(USHORT msg, LONG x, LONG y)
    {
        POINTL at{x, y};
        WinMapWindowPoints(list, HWND_DESKTOP, &at, 1);
        EXPECT_TRUE(pm_post_mouse(msg, at, 0));
        drain();
    }
    // Points along the scroll bars, from the top and from the left.
    void press_vertical(LONG along, USHORT msg = WM_BUTTON1DOWN) { mouse(msg, CX - BAR / 2, CY - 1 - along); }
    void press_horizontal(LONG along, USHORT msg = WM_BUTTON1DOWN) { mouse(msg, along, BAR / 2); }
    void vkey(USHORT vk)
    {
        EXPECT_TRUE(pm_post_key(KC_VIRTUALKEY, 0, vk));
        drain();
    }
    void set_top(SHORT index) { WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(static_cast<USHORT>(index)), MPVOID()); }

    const ListBox &box() { return *listbox_of(list); }
    SHORT reply_selection()
    {
        return static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), MPVOID())));
    }
    ListLayout layout() { return list_layout(*find_window(list), box()); }

    HAB hab = NULLHANDLE;
    HWND list = NULLHANDLE;
};

TEST_F(ListScroll, LayoutLeavesTheStripsOutOfTheLines)
{
    open(scrolling_driver);
    ListLayout l = layout();
    EXPECT_EQ(l.rows, ROWS);
    EXPECT_EQ(l.columns, COLUMNS);
    EXPECT_EQ(l.last_top, LAST_TOP);
    EXPECT_EQ(l.last_scroll, LAST_SCROLL);
    EXPECT_EQ(l.lines.xRight, CX - BAR);
    EXPECT_EQ(l.lines.yBottom, BAR);
    // The thumbs show the share in view, but are never shorter than the
    // strip is thick.
    EXPECT_EQ(l.vertical.thumb_end - l.vertical.thumb_begin, BAR);
    EXPECT_EQ(l.horizontal.thumb_end - l.horizontal.thumb_begin, (CX - BAR - 2 * BAR) * COLUMNS / LONGEST);
    set_top(LAST_TOP);
    EXPECT_EQ(layout().vertical.thumb_end, CY - BAR - BAR);
}

std::string corners(RECTL r)
{
    return std::to_string(r.xLeft) + "," + std::to_string(r.yBottom) + " " + std::to_string(r.xRight) + "," +
           std::to_string(r.yTop);
}

// Drivers paint a bar's parts from their rectangles in the box: the
// vertical strip runs down from its top edge, the horizontal one right from
// its left edge, and each thumb goes from the first arrow to the second.
TEST_F(ListScroll, TheBarsPartsAreRectanglesAlongTheirStrips)
{
    open(scrolling_driver);
    ListLayout l = layout();
    EXPECT_EQ(corners(l.vertical.back), corners(RECTL{CX - BAR, CY - BAR, CX, CY}));
    EXPECT_EQ(corners(l.vertical.forth), corners(RECTL{CX - BAR, BAR, CX, 2 * BAR}));
    EXPECT_EQ(corners(l.horizontal.back), corners(RECTL{0, 0, BAR, BAR}));
    EXPECT_EQ(corners(l.horizontal.forth), corners(RECTL{CX - 2 * BAR, 0, CX - BAR, BAR}));
    // The vertical strip is x 188 to 200 and y 12 to 100, its thumb 12
    // long on a track of 64; the horizontal one is x 0 to 188 and y 0 to 12,
    // its thumb 60 long on a track of 164.
    struct Case {
        const char *what;
        SHORT top;
        LONG scroll;
        RECTL vertical, horizontal;
    };
    const Case cases[] = {
        {"at the start", 0, 0, {188, 76, 200, 88}, {12, 0, 72, 12}},
        {"between", LAST_TOP / 2, LAST_SCROLL / 3, {188, 50, 200, 62}, {46, 0, 106, 12}},
        {"at the end", LAST_TOP, LAST_SCROLL, {188, 24, 200, 36}, {116, 0, 176, 12}},
    };
    for (const Case &c : cases) {
        set_top(c.top);
        for (LONG k = 0; k < LONGEST && box().scroll != c.scroll; ++k)
            vkey(box().scroll < c.scroll ? VK_RIGHT : VK_LEFT);
        ASSERT_EQ(box().scroll, c.scroll) << c.what;
        l = layout();
        EXPECT_EQ(corners(l.vertical.thumb), corners(c.vertical)) << c.what;
        EXPECT_EQ(corners(l.horizontal.thumb), corners(c.horizontal)) << c.what;
    }
}

// A press on the vertical bar, from a top line, at a place along it.
TEST_F(ListScroll, PressesOnTheVerticalBarScrollALineOrAPage)
{
    open(scrolling_driver);
    struct Case {
        const char *what;
        SHORT top;
        LONG along;
        SHORT expected;
    };
    const Case cases[] = {
        {"down arrow", 0, CY - BAR - 3, 1},
        {"up arrow", 5, 3, 4},
        {"up arrow at the first line", 0, 3, 0},
        {"down arrow at the last page", LAST_TOP, CY - BAR - 3, LAST_TOP},
        {"track below the thumb", 0, 60, ROWS},
        {"track above the thumb", 20, BAR + 2, 20 - ROWS},
        {"track below the thumb near the end", LAST_TOP - 3, BAR + 2, LAST_TOP - 3 - ROWS},
        {"track below the thumb at most to the last page", LAST_TOP - 3, CY - BAR - BAR - 1, LAST_TOP},
        {"track above the thumb at most to the first line", 3, BAR + 1, 0},
    };
    for (const Case &c : cases) {
        set_top(c.top);
        ASSERT_EQ(box().top, c.top) << c.what;
        press_vertical(c.along);
        press_vertical(c.along, WM_BUTTON1UP);
        EXPECT_EQ(box().top, c.expected) << c.what;
        // A press on the bar chooses no line.
        EXPECT_EQ(reply_selection(), LIT_NONE) << c.what;
    }
    // The second press of a double-click scrolls again.
    set_top(0);
    press_vertical(CY - BAR - 3);
    press_vertical(CY - BAR - 3, WM_BUTTON1DBLCLK);
    EXPECT_EQ(box().top, 2);
}

TEST_F(ListScroll, TheThumbFollowsThePointerUntilTheButtonComesUp)
{
    open(scrolling_driver);
    const LONG begin = layout().vertical.thumb_begin;
    // The track has 88 - 24 - 12 = 52 pixels of room for 32 positions.
    press_vertical(begin + 4);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), list);
    press_vertical(begin + 4 + 26, WM_MOUSEMOVE);
    EXPECT_EQ(box().top, LAST_TOP / 2);
    // Beyond the track's ends the view stops at the first and last lines,
    // also outside the box, where the capture still brings the moves.
    press_vertical(500, WM_MOUSEMOVE);
    EXPECT_EQ(box().top, LAST_TOP);
    press_vertical(-500, WM_MOUSEMOVE);
    EXPECT_EQ(box().top, 0);
    press_vertical(begin + 4 + 13, WM_BUTTON1UP);
    EXPECT_EQ(box().top, LAST_TOP / 4);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
    press_vertical(begin + 40, WM_MOUSEMOVE);
    EXPECT_EQ(box().top, LAST_TOP / 4);
}

TEST_F(ListScroll, TheHorizontalBarAndTheArrowKeysScrollSideways)
{
    open(scrolling_driver);
    const LONG length = CX - BAR;
    press_horizontal(length - 3);
    EXPECT_EQ(box().scroll, 1);
    vkey(VK_RIGHT);
    vkey(VK_RIGHT);
    EXPECT_EQ(box().scroll, 3);
    vkey(VK_LEFT);
    EXPECT_EQ(box().scroll, 2);
    press_horizontal(3);
    press_horizontal(3);
    press_horizontal(3);
    EXPECT_EQ(box().scroll, 0);
    // A page is the steps in view; no further than the longest line's end.
    press_horizontal(length - BAR - 2);
    EXPECT_EQ(box().scroll, COLUMNS);
    press_horizontal(length - BAR - 2);
    EXPECT_EQ(box().scroll, LAST_SCROLL);
    vkey(VK_RIGHT);
    EXPECT_EQ(box().scroll, LAST_SCROLL);
    // Dragging the thumb back to the start.
    const LONG begin = layout().horizontal.thumb_begin;
    press_horizontal(begin + 2);
    press_horizontal(2, WM_BUTTON1UP);
    EXPECT_EQ(box().scroll, 0);
    EXPECT_TRUE(passed_on.empty());
    // The vertical position stayed.
    EXPECT_EQ(box().top, 0);
}

TEST_F(ListScroll, TheViewNeverPassesTheLastLine)
{
    open(scrolling_driver);
    set_top(LINES - 1);
    EXPECT_EQ(box().top, LAST_TOP);
    vkey(VK_HOME);
    vkey(VK_END);
    EXPECT_EQ(box().cursor, LINES - 1);
    EXPECT_EQ(box().top, LAST_TOP);
    // Clicks on the lines area hit the lines shown, from its top edge.
    mouse(WM_BUTTON1DOWN, 20, CY - 1 - LINE - 2);
    EXPECT_EQ(box().cursor, LAST_TOP + 1);
    // The strip at the bottom is no line.
    mouse(WM_BUTTON1DOWN, 20, BAR / 2);
    EXPECT_EQ(box().cursor, LAST_TOP + 1);
}

// Left and Right never leave a list box: passed on, they moved the focus
// on to the dialog's next control.
TEST_F(ListScroll, WithoutAHorizontalBarTheBottomShowsLinesAndLeftRightStayInTheList)
{
    open(scrolling_driver, 0);
    EXPECT_EQ(layout().rows, CY / LINE);
    EXPECT_EQ(layout().last_scroll, 0);
    vkey(VK_RIGHT);
    vkey(VK_LEFT);
    EXPECT_EQ(box().scroll, 0);
    EXPECT_TRUE(passed_on.empty());
}

// The farthest scroll shows the longest line's last character whole: the
// room a driver leaves before the text is no room for characters.
TEST_F(ListScroll, AnIndentBeforeTheTextTakesFromThePage)
{
    open(indented_driver);
    // (188 - 4) / 5 whole steps after the indent, not 188 / 5.
    EXPECT_EQ(layout().columns, COLUMNS - 1);
    EXPECT_EQ(layout().last_scroll, LAST_SCROLL + 1);
    vkey(VK_END);
    for (int k = 0; k < LONGEST; ++k)
        vkey(VK_RIGHT);
    EXPECT_EQ(box().scroll, LAST_SCROLL + 1);
}

// The headless driver gives no list metrics: its list boxes have no scroll
// bars, and their lines fill the box.
TEST_F(ListScroll, WithoutListMetricsLinesFillTheBoxAndScrollSideways)
{
    open(headless_driver);
    const LONG cell = headless_driver.char_cell().cy;
    EXPECT_EQ(layout().rows, CY / cell);
    EXPECT_EQ(layout().lines.xRight, CX);
    EXPECT_EQ(layout().lines.yBottom, 0);
    // Any line may be the top one.
    set_top(LINES - 1);
    EXPECT_EQ(box().top, LINES - 1);
    set_top(0);
    // Where the scroll bars would be, lines are chosen.
    mouse(WM_BUTTON1DOWN, CX - 2, CY - 1 - cell - 2);
    EXPECT_EQ(box().cursor, 1);
    mouse(WM_BUTTON1DOWN, 20, 2);
    EXPECT_EQ(box().cursor, (CY - 1 - 2) / cell);
    // Sideways by a character cell, up to the longest line's end.
    const LONG cells = CX / headless_driver.char_cell().cx;
    EXPECT_EQ(layout().last_scroll, LONGEST - cells);
    vkey(VK_RIGHT);
    vkey(VK_RIGHT);
    EXPECT_EQ(box().scroll, 2);
    vkey(VK_LEFT);
    EXPECT_EQ(box().scroll, 1);
    for (int k = 0; k < LONGEST; ++k)
        vkey(VK_RIGHT);
    EXPECT_EQ(box().scroll, LONGEST - cells);
    EXPECT_TRUE(passed_on.empty());
}

} // namespace
