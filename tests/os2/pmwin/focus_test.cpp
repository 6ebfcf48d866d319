// Focus, activation, enabling, geometry, the window under a point, mouse and
// key input as drivers post it, the capture and pointers.
#include "fixture.h"
#include "driver.h"
#include "pointer.h"
#include "templates.h"

namespace {

struct Focus {
    HWND hwnd;
    HWND other; // mp1: the window losing or gaining it
    BOOL gained;
};

class Input : public WindowSystem {
protected:
    std::vector<Focus> focus_messages()
    {
        std::vector<Focus> out;
        for (const Seen &s : seen())
            if (s.msg == WM_SETFOCUS) out.push_back(Focus{s.hwnd, HWNDFROMMP(s.mp1), SHORT1FROMMP(s.mp2)});
        return out;
    }
    // The messages of one kind as window and mp1.
    std::vector<std::pair<HWND, ULONG>> got(USHORT msg)
    {
        std::vector<std::pair<HWND, ULONG>> out;
        for (const Seen &s : seen())
            if (s.msg == msg) out.emplace_back(s.hwnd, LONGFROMMP(s.mp1));
        return out;
    }
};

bool operator==(const Focus &a, const Focus &b)
{
    return a.hwnd == b.hwnd && a.other == b.other && a.gained == b.gained;
}

TEST_F(Input, SetFocusTellsTheLoserAndTheGainer)
{
    HWND top = make_window(HWND_DESKTOP);
    HWND a = make_window(top), b = make_window(top);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    EXPECT_EQ(focus_messages(), (std::vector<Focus>{{a, NULLHANDLE, TRUE}, {a, b, FALSE}, {b, a, TRUE}}))
        << "a window that has it already hears nothing";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), b);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), top);
    WinDestroyWindow(b);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), NULLHANDLE);
}

TEST_F(Input, TheActiveWindowIsTheLastShownOrFocused)
{
    HWND first = make_window(HWND_DESKTOP);
    HWND hidden = make_window(HWND_DESKTOP, 0);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), first);
    WinShowWindow(hidden, TRUE);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), hidden);
    WinSetFocus(HWND_DESKTOP, first);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), first);
    WinShowWindow(first, FALSE);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), NULLHANDLE);
}

TEST_F(Input, ADisabledWindowTakesNoFocusAndNoInput)
{
    HWND top = make_window(HWND_DESKTOP);
    HWND child = make_window(top);
    WinSetFocus(HWND_DESKTOP, child);
    ASSERT_TRUE(WinEnableWindow(top, FALSE));
    EXPECT_FALSE(WinIsWindowEnabled(top));
    EXPECT_TRUE(WinIsWindowEnabled(child)) << "its own style is untouched";
    EXPECT_EQ(got(WM_ENABLE), (std::vector<std::pair<HWND, ULONG>>{{top, FALSE}}));
    EXPECT_FALSE(WinSetFocus(HWND_DESKTOP, child));
    pm_post_key(KC_CHAR, 'a', 0);
    pm_post_mouse(WM_BUTTON1DOWN, POINTL{5, 5}, 0);
    drain();
    EXPECT_TRUE(windows_sent(WM_BUTTON1DOWN).empty());
    EXPECT_TRUE(windows_sent(WM_CHAR).empty());
    // What counts is the window's state when the key is taken: a key queued
    // before the window was disabled is dropped, one queued while it was
    // disabled arrives once it is enabled again.
    WinEnableWindow(top, TRUE);
    pm_post_key(KC_CHAR, 'a', 0);
    WinEnableWindow(top, FALSE);
    drain();
    EXPECT_TRUE(windows_sent(WM_CHAR).empty());
    pm_post_key(KC_CHAR, 'b', 0);
    WinEnableWindow(top, TRUE);
    drain();
    EXPECT_EQ(windows_sent(WM_CHAR), (std::vector<HWND>{child, top}));
}

TEST_F(Input, KeysGoToTheFocusAndUnusedOnesToTheOwner)
{
    HWND top = make_window(HWND_DESKTOP);
    HWND owner = make_window(top);
    HWND child = make_window(top, WS_VISIBLE, 7, owner);
    WinSetFocus(HWND_DESKTOP, child);
    seen().clear();
    ASSERT_TRUE(pm_post_key(KC_CHAR, 'x', 0));
    drain();
    // The recording class leaves every key to WinDefWindowProc: from the
    // child to its owner, from the owner to its parent, and no further.
    EXPECT_EQ(windows_sent(WM_CHAR), (std::vector<HWND>{child, owner, top}));
    EXPECT_EQ(SHORT1FROMMP(seen().front().mp2), 'x');
    EXPECT_EQ(CHAR3FROMMP(seen().front().mp1), 1) << "repeat count";
}

// Windows at known places: top at (100, 50) 100x50 on the desktop, holding
// a (0,0 40x40), b (50,0 40x40) with bc (5,5 10x10) inside, a hidden one
// over a, and a group box over both.
class Places : public Input {
protected:
    void SetUp() override
    {
        Input::SetUp();
        top = make_window(HWND_DESKTOP);
        WinSetWindowPos(top, HWND_TOP, 100, 50, 100, 50, SWP_MOVE | SWP_SIZE);
        box = WinCreateWindow(top, WC_STATIC, "", WS_VISIBLE | SS_GROUPBOX, 0, 0, 100, 50, top, HWND_TOP, 9, nullptr,
                              nullptr);
        hidden = WinCreateWindow(top, RECORDING_CLASS, "", 0, 0, 0, 40, 40, top, HWND_BOTTOM, 1, nullptr, nullptr);
        a = WinCreateWindow(top, RECORDING_CLASS, "", WS_VISIBLE, 0, 0, 40, 40, top, HWND_BOTTOM, 2, nullptr, nullptr);
        b = WinCreateWindow(top, RECORDING_CLASS, "", WS_VISIBLE, 50, 0, 40, 40, top, HWND_BOTTOM, 3, nullptr, nullptr);
        bc = WinCreateWindow(b, RECORDING_CLASS, "", WS_VISIBLE, 5, 5, 10, 10, b, HWND_TOP, 4, nullptr, nullptr);
        seen().clear();
    }

public:
    HWND top, box, hidden, a, b, bc;
};

TEST_F(Places, WindowFromPointFindsTheInnermostVisibleWindow)
{
    struct Case {
        LONG x, y; // desktop
        HWND Places::*expected;
    };
    const Case cases[] = {
        {110, 60, &Places::a},   // under the hidden one and the group box
        {156, 56, &Places::bc},  // innermost
        {152, 52, &Places::b},   // inside b, beside bc
        {195, 95, &Places::top}, // top, over none of its children
    };
    for (const Case &c : cases) {
        POINTL p{c.x, c.y};
        EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &p, TRUE, FALSE), this->*c.expected) << c.x << "," << c.y;
    }
    POINTL outside{5, 5};
    EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &outside, TRUE, FALSE), HWND_DESKTOP);
    POINTL in_top{56, 6};
    EXPECT_EQ(WinWindowFromPoint(top, &in_top, FALSE, FALSE), b) << "children only, not their own";
    POINTL beyond{150, 6};
    EXPECT_EQ(WinWindowFromPoint(top, &beyond, TRUE, FALSE), NULLHANDLE);

    POINTL p{1, 2};
    ASSERT_TRUE(WinMapWindowPoints(bc, a, &p, 1));
    EXPECT_EQ(p.x, 56);
    EXPECT_EQ(p.y, 7);
}

TEST_F(Places, MouseGoesUnderThePointerOrToTheCapture)
{
    ASSERT_TRUE(pm_post_mouse(WM_BUTTON1DOWN, POINTL{157, 58}, KC_SHIFT));
    drain();
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, a));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), a);
    ASSERT_TRUE(pm_post_mouse(WM_MOUSEMOVE, POINTL{157, 58}, 0));
    ASSERT_TRUE(pm_post_mouse(WM_MOUSEMOVE, POINTL{5, 5}, 0));
    drain();
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    ASSERT_TRUE(pm_post_mouse(WM_BUTTON1UP, POINTL{157, 58}, 0));
    ASSERT_TRUE(pm_post_mouse(WM_MOUSEMOVE, POINTL{5, 5}, 0));
    drain();
    using Got = std::vector<std::pair<HWND, ULONG>>;
    auto at = [](int x, int y) { return LONGFROMMP(MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y))); };
    // The recording class leaves the buttons to WinDefWindowProc, which
    // hands them on to each parent in its own coordinates.
    const Got climbing = {{bc, at(2, 3)}, {b, at(7, 8)}, {top, at(57, 8)}};
    EXPECT_EQ(got(WM_BUTTON1DOWN), climbing);
    // With the capture even a point outside every window reaches it; without,
    // a move over no window of ours reaches nobody.
    EXPECT_EQ(got(WM_MOUSEMOVE), (Got{{a, at(57, 8)}, {a, at(-95, -45)}}));
    EXPECT_EQ(got(WM_BUTTON1UP), climbing);
    for (const Seen &s : seen()) {
        if (s.msg == WM_BUTTON1DOWN) {
            EXPECT_EQ(SHORT2FROMMP(s.mp2), KC_SHIFT);
        }
    }
    WinDestroyWindow(a);
    WinSetCapture(HWND_DESKTOP, a);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
}

TEST_F(Places, SetWindowPosSendsSizeOnlyWhenTheSizeChanges)
{
    struct Step {
        SHORT x, y, cx, cy;
        USHORT fs;
        RECTL rect;   // WinQueryWindowRect afterwards
        size_t sizes; // WM_SIZE messages so far
    };
    const Step steps[] = {
        {0, 0, 60, 30, SWP_SIZE, {0, 0, 60, 30}, 1},
        {0, 0, 60, 30, SWP_SIZE, {0, 0, 60, 30}, 1},
        {7, 8, 1, 1, SWP_MOVE, {0, 0, 60, 30}, 1},
        {0, 0, 20, 10, SWP_SIZE | SWP_MOVE, {0, 0, 20, 10}, 2},
    };
    for (const Step &s : steps) {
        ASSERT_TRUE(WinSetWindowPos(a, HWND_TOP, s.x, s.y, s.cx, s.cy, s.fs));
        RECTL r;
        WinQueryWindowRect(a, &r);
        EXPECT_EQ((std::vector<LONG>{r.xLeft, r.yBottom, r.xRight, r.yTop}),
                  (std::vector<LONG>{s.rect.xLeft, s.rect.yBottom, s.rect.xRight, s.rect.yTop}));
        EXPECT_EQ(windows_sent(WM_SIZE).size(), s.sizes);
    }
    SWP swp;
    WinQueryWindowPos(a, &swp);
    EXPECT_EQ(swp.x, 0) << "the last step moved it back";
    const Seen *size = nullptr;
    for (const Seen &s : seen())
        if (s.msg == WM_SIZE) size = &s;
    EXPECT_EQ(LONGFROMMP(size->mp1), LONGFROMMP(MPFROM2SHORT(60, 30)));
    EXPECT_EQ(LONGFROMMP(size->mp2), LONGFROMMP(MPFROM2SHORT(20, 10)));
    WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_HIDE);
    EXPECT_FALSE(WinIsWindowVisible(a));
}

TEST_F(WindowSystem, PointersAreKnownByWhatTheyStandFor)
{
    HPOINTER illegal = WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE);
    ASSERT_NE(illegal, NULLHANDLE);
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE), illegal) << "one handle, not a copy";
    EXPECT_NE(WinQuerySysPointer(HWND_DESKTOP, SPTR_PROGRAM, FALSE), illegal);
    EXPECT_NE(WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, TRUE), illegal) << "a load is a copy";
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, 0, FALSE), NULLHANDLE);
    EXPECT_EQ(pm_pointer(illegal)->system, SPTR_ILLEGAL);

    HPOINTER eyes = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_EYES);
    ASSERT_NE(eyes, NULLHANDLE);
    EXPECT_EQ(pm_pointer(eyes)->resource, PTR_EYES);
    EXPECT_EQ(pm_pointer(eyes)->picture->rows[1], std::string(".oo."));
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 301), NULLHANDLE);
    EXPECT_EQ(pm_pointer(0x7FFFFFF), nullptr);

    EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, eyes));
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), eyes);
}

} // namespace
