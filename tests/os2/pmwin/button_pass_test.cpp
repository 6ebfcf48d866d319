// Mouse button messages that a window leaves to the default procedure go on
// to its parent, at the same point in the parent's coordinates, so that a
// press of button 2 on a control reaches its dialog; moves do not.
#include <string>

#include "driver.h"
#include "fixture.h"

namespace {

// The recording windows: a top-level one, a child of it and a grandchild,
// each at an offset from its parent.
constexpr POINTL TOP_AT{30, 40};
constexpr POINTL CHILD_AT{10, 20};
constexpr POINTL INNER_AT{5, 7};

struct Reach {
    HWND hwnd;
    LONG x, y;
    bool operator==(const Reach &) const = default;
};

void PrintTo(const Reach &r, std::ostream *out) { *out << "window " << r.hwnd << " at " << r.x << "," << r.y; }

class ButtonsPassOn : public WindowSystem {
protected:
    void SetUp() override
    {
        WindowSystem::SetUp();
        top = WinCreateWindow(HWND_DESKTOP, RECORDING_CLASS, "", WS_VISIBLE, TOP_AT.x, TOP_AT.y, 300, 200, NULLHANDLE,
                              HWND_TOP, 1, nullptr, nullptr);
        // Owned by another window: the press still goes up to its parent.
        owner = make_window(HWND_OBJECT, 0);
        ASSERT_NE(top, NULLHANDLE);
        ASSERT_NE(owner, NULLHANDLE);
    }

    HWND child(PCSZ cls, HWND parent, POINTL at, ULONG style = WS_VISIBLE)
    {
        HWND hwnd =
            WinCreateWindow(parent, cls, "text", style, at.x, at.y, 120, 60, owner, HWND_TOP, 2, nullptr, nullptr);
        EXPECT_NE(hwnd, NULLHANDLE);
        return hwnd;
    }

    // The message at a point of a window, as a driver delivers it.
    void deliver(HWND hwnd, USHORT msg, POINTL at)
    {
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
        seen().clear();
        ASSERT_TRUE(pm_post_mouse(msg, at, 0));
        drain();
    }

    // Where each recording window got the message, in its own coordinates.
    std::vector<Reach> reached(USHORT msg)
    {
        std::vector<Reach> out;
        for (const Seen &s : seen())
            if (s.msg == msg)
                out.push_back(
                    Reach{s.hwnd, static_cast<SHORT>(SHORT1FROMMP(s.mp1)), static_cast<SHORT>(SHORT2FROMMP(s.mp1))});
        return out;
    }

    HWND top = NULLHANDLE;
    HWND owner = NULLHANDLE;
};

TEST_F(ButtonsPassOn, EveryButtonMessageClimbsToTheTopLevelWindowInEachOnesCoordinates)
{
    HWND middle = child(RECORDING_CLASS, top, CHILD_AT);
    HWND inner = child(RECORDING_CLASS, middle, INNER_AT);
    const POINTL at{3, 4};
    for (USHORT msg :
         {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK}) {
        SCOPED_TRACE("message " + std::to_string(msg));
        deliver(inner, msg, at);
        const LONG x = at.x + INNER_AT.x, y = at.y + INNER_AT.y;
        // Nothing beyond the top-level window, and nothing to the owner.
        const std::vector<Reach> expected = {
            {inner, at.x, at.y}, {middle, x, y}, {top, x + CHILD_AT.x, y + CHILD_AT.y}};
        EXPECT_EQ(reached(msg), expected);
    }
}

TEST_F(ButtonsPassOn, MovesStayWithTheWindowUnderThePointer)
{
    HWND middle = child(RECORDING_CLASS, top, CHILD_AT);
    deliver(middle, WM_MOUSEMOVE, POINTL{3, 4});
    EXPECT_EQ(windows_sent(WM_MOUSEMOVE), std::vector<HWND>{middle});
}

struct ControlCase {
    const char *name;
    PCSZ cls;
    ULONG style;
    USHORT msg;
    bool passed; // false: the control uses it itself
};

const ControlCase CONTROL_CASES[] = {
    {"ListBoxButton2Down", WC_LISTBOX, WS_VISIBLE, WM_BUTTON2DOWN, true},
    {"ListBoxButton2Up", WC_LISTBOX, WS_VISIBLE, WM_BUTTON2UP, true},
    {"ListBoxButton1Down", WC_LISTBOX, WS_VISIBLE, WM_BUTTON1DOWN, false},
    {"ListBoxButton1DoubleClick", WC_LISTBOX, WS_VISIBLE, WM_BUTTON1DBLCLK, false},
    {"PushButtonButton2Down", WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, WM_BUTTON2DOWN, true},
    {"PushButtonButton1Down", WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, WM_BUTTON1DOWN, false},
    {"EntryFieldButton2Down", WC_ENTRYFIELD, WS_VISIBLE, WM_BUTTON2DOWN, true},
    {"EntryFieldButton1Down", WC_ENTRYFIELD, WS_VISIBLE, WM_BUTTON1DOWN, false},
    {"StaticTextButton1Down", WC_STATIC, WS_VISIBLE | SS_TEXT, WM_BUTTON1DOWN, true},
};

void PrintTo(const ControlCase &c, std::ostream *out) { *out << c.name; }

class ControlButtons : public ButtonsPassOn, public testing::WithParamInterface<ControlCase> {};

TEST_P(ControlButtons, WhatTheControlDoesNotUseReachesItsParent)
{
    const ControlCase &c = GetParam();
    HWND control = child(c.cls, top, CHILD_AT, c.style);
    deliver(control, c.msg, POINTL{12, 50});
    std::vector<Reach> expected;
    if (c.passed) expected.push_back(Reach{top, 12 + CHILD_AT.x, 50 + CHILD_AT.y});
    EXPECT_EQ(reached(c.msg), expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlButtons, testing::ValuesIn(CONTROL_CASES),
                         [](const testing::TestParamInfo<ControlCase> &info) { return info.param.name; });

} // namespace
