// Window text: its limits, window parameters, dialog items, and the static
// control repainting when its text changes.
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using Text = WindowSystem;

TEST_F(Text, QueryCopiesAtMostOneLessThanTheBufferAndANul)
{
    HWND hwnd = make_window(HWND_OBJECT);
    ASSERT_TRUE(WinSetWindowText(hwnd, "status"));
    struct Case {
        SHORT size;
        SHORT count;
        const char *text; // nullptr: the buffer is not touched
    };
    // The size counts the closing NUL: 6 leaves room for "statu", and 7 is the first that holds
    // all of "status". A size of 0 leaves no room even for the NUL, so nothing may be written.
    const Case cases[] = {
        {0, 0, nullptr}, {1, 0, ""}, {2, 1, "s"}, {6, 5, "statu"}, {7, 6, "status"}, {100, 6, "status"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[128];
        // The filler makes every byte the call did not write recognisable. The buffer is larger
        // than the largest size, 100, so the byte just past it can always be checked.
        memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(WinQueryWindowText(hwnd, c.size, buffer), c.count);
        if (c.text == nullptr) {
            EXPECT_EQ(buffer[0], '#');
        } else {
            EXPECT_STREQ(buffer, c.text);
            EXPECT_EQ(buffer[c.size], '#') << "nothing past the buffer";
        }
    }
    EXPECT_EQ(WinQueryWindowTextLength(hwnd), 6);
    // A negative size counts as no room at all, so the null buffer is not touched.
    EXPECT_EQ(WinQueryWindowText(hwnd, -5, nullptr), 0);
}

TEST_F(Text, NullAndLongTextsAreKept)
{
    HWND hwnd = make_window(HWND_OBJECT);
    const std::string long_text(5000, 'x');
    ASSERT_TRUE(WinSetWindowText(hwnd, long_text.c_str()));
    EXPECT_EQ(WinQueryWindowTextLength(hwnd), 5000);
    std::string back(6000, '\0');
    EXPECT_EQ(WinQueryWindowText(hwnd, static_cast<SHORT>(back.size()), back.data()), 5000);
    // Compared through c_str(), which stops at the NUL; the string itself remains 6000 long.
    EXPECT_EQ(back.c_str(), long_text);
    // A null text is accepted and leaves the window with an empty one.
    ASSERT_TRUE(WinSetWindowText(hwnd, nullptr));
    EXPECT_EQ(WinQueryWindowTextLength(hwnd), 0);
}

TEST_F(Text, WindowParamsCarryTheText)
{
    HWND hwnd = make_window(HWND_OBJECT);
    char source[] = "abcdef";
    // The length of 3 limits what is taken from the source, so the text becomes "abc" and not
    // "abcdef".
    WNDPARAMS set{WPM_TEXT, 3, source};
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&set), MPVOID())));

    WNDPARAMS length{WPM_CCHTEXT, 0, nullptr};
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&length), MPVOID())));
    EXPECT_EQ(length.cchText, 3);

    // Three bytes hold two characters and the NUL. The cchText field goes in as the size of the
    // buffer and comes back as the number of characters copied, 2.
    char buffer[3];
    WNDPARAMS query{WPM_TEXT, sizeof buffer, buffer};
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&query), MPVOID())));
    EXPECT_EQ(query.cchText, 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPVOID(), MPVOID())));
}

TEST_F(Text, DialogItemsAreFoundByTheirDialogAndId)
{
    HWND dialog = make_window(HWND_DESKTOP);
    HWND item = WinCreateWindow(dialog, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 0, 0, 100, 16, dialog, HWND_TOP, 60,
                                nullptr, nullptr);
    // The trailing spaces are part of the text: 13 characters and 9 spaces make the 22 expected
    // below.
    ASSERT_TRUE(WinSetDlgItemText(dialog, 60, "Searching C:\\         "));
    char text[120];
    EXPECT_EQ(WinQueryDlgItemText(dialog, 60, sizeof text, text), 22);
    EXPECT_STREQ(text, "Searching C:\\         ");
    EXPECT_EQ(WinQueryWindowTextLength(item), 22);

    EXPECT_FALSE(WinSetDlgItemText(dialog, 61, "x"));
    // For an id that does not exist the buffer still receives an empty string, so the text read
    // before does not linger in it.
    EXPECT_EQ(WinQueryDlgItemText(dialog, 61, sizeof text, text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(WinSendDlgItemMsg(dialog, 61, WM_USER, MPVOID(), MPVOID()), nullptr);
}

// The procedure that the control had before it was subclassed. The counting one passes every
// message on to it, so the control goes on behaving as a static.
PFNWP static_proc;
int static_paints;

MRESULT counts_paints(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) ++static_paints;
    return static_proc(hwnd, msg, mp1, mp2);
}

TEST_F(Text, AStaticRepaintsWhenItsTextChangesAndOnlyThen)
{
    HWND dialog = make_window(HWND_DESKTOP);
    for (ULONG style : {SS_TEXT, SS_GROUPBOX}) {
        SCOPED_TRACE(style);
        HWND hwnd = WinCreateWindow(dialog, WC_STATIC, "one", WS_VISIBLE | style, 0, 0, 100, 16, dialog, HWND_TOP, 60,
                                    nullptr, nullptr);
        // Subclassing comes before the first drain, so the control's first paint is already
        // counted.
        static_proc = WinSubclassWindow(hwnd, counts_paints);
        static_paints = 0;
        drain();
        EXPECT_EQ(static_paints, 1) << "its first paint";
        // Setting the text it already has must not bring a paint, so the count stays at 1.
        WinSetWindowText(hwnd, "one");
        drain();
        EXPECT_EQ(static_paints, 1);
        // Two changes before the queue is drained merge into a single paint, which takes the count
        // from 1 to 2.
        WinSetWindowText(hwnd, "two");
        WinSetWindowText(hwnd, "three");
        drain();
        EXPECT_EQ(static_paints, 2);
        EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_STYLE), WS_VISIBLE | style);
        // The next round creates its control under the same dialog with the same id, 60, so this
        // one has to go first.
        WinDestroyWindow(hwnd);
    }
}

} // namespace
