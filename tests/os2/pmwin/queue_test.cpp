// The queue: order, peeking, filters, WM_QUIT, and when WM_PAINT comes.
#include <chrono>

#include "fixture.h"

namespace {

using Queue = WindowSystem;
using Paint = WindowSystem;

// Windows under HWND_OBJECT are never shown, so no WM_PAINT mixes in.
TEST_F(Queue, GetMsgTakesMessagesInTheOrderPosted)
{
    // The two windows stand side by side, so a wrong order cannot be hidden by one window's
    // messages being grouped together.
    HWND a = make_window(HWND_OBJECT);
    HWND b = make_window(HWND_OBJECT);
    ASSERT_TRUE(WinPostMsg(a, WM_USER + 1, MPFROMLONG(11), MPFROMLONG(12)));
    ASSERT_TRUE(WinPostMsg(b, WM_USER + 2, MPFROMLONG(21), MPVOID()));
    // A message posted to NULLHANDLE belongs to no window but waits in the same queue, and it
    // comes back with hwnd still NULLHANDLE.
    ASSERT_TRUE(WinPostMsg(NULLHANDLE, WM_USER + 3, MPVOID(), MPFROMLONG(32)));

    struct Expected {
        HWND hwnd;
        USHORT msg;
        ULONG mp1, mp2;
    };
    // The three rows repeat the posts above in order. A parameter posted as MPVOID() reads back as
    // 0.
    for (const Expected &e :
         {Expected{a, WM_USER + 1, 11, 12}, {b, WM_USER + 2, 21, 0}, {NULLHANDLE, WM_USER + 3, 0, 32}}) {
        QMSG qmsg;
        ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
        EXPECT_EQ(qmsg.hwnd, e.hwnd);
        EXPECT_EQ(qmsg.msg, e.msg);
        EXPECT_EQ(LONGFROMMP(qmsg.mp1), e.mp1);
        EXPECT_EQ(LONGFROMMP(qmsg.mp2), e.mp2);
    }
}

// Both posts carry the same message number, so mp1 alone tells them apart: 1 for the looks and the
// removal, then 2 for WinGetMsg.
TEST_F(Queue, PeekLooksWithoutRemovingAndRemoveTakes)
{
    HWND a = make_window(HWND_OBJECT);
    WinPostMsg(a, WM_USER, MPFROMLONG(1), MPVOID());
    WinPostMsg(a, WM_USER, MPFROMLONG(2), MPVOID());
    QMSG qmsg;
    // One look could not show that the message was left in place; the second must find the same
    // one again.
    for (int look = 0; look < 2; ++look) {
        ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(LONGFROMMP(qmsg.mp1), 1u);
    }
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
    EXPECT_EQ(LONGFROMMP(qmsg.mp1), 1u);
    ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(LONGFROMMP(qmsg.mp1), 2u);
    // With both messages taken the queue is empty, and a peek answers FALSE at once whether or not
    // it was asked to remove.
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
}

// Every case posts the same four messages, takes what its filter lets through, then empties the
// queue without a filter and counts the rest. For "window and range together" one message is taken
// and 4 - 1 = 3 must be left, so a filter that drops what it skips fails as surely as one that
// takes too much.
TEST_F(Queue, FiltersTakeOnlyTheirMessagesAndLeaveTheRest)
{
    // The child hangs under parent and other does not, so a filter on parent has one window to
    // include and one to leave out. The message posted to NULLHANDLE matches no window filter.
    HWND parent = make_window(HWND_OBJECT);
    HWND child = make_window(parent);
    HWND other = make_window(HWND_OBJECT);
    struct Case {
        const char *what;
        HWND filter;
        // When both are 0 the range does not filter; otherwise both ends are included.
        USHORT first, last;
        std::vector<USHORT> taken;
    };
    // In the reversed row first is WM_USER + 3 and last is WM_USER, which leaves out WM_USER + 1
    // and WM_USER + 2 but still takes the two ends.
    const Case cases[] = {
        {"no filter", NULLHANDLE, 0, 0, {WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3}},
        {"a window and its descendants", parent, 0, 0, {WM_USER, WM_USER + 1}},
        {"a child alone", child, 0, 0, {WM_USER + 1}},
        {"a range", NULLHANDLE, WM_USER + 1, WM_USER + 2, {WM_USER + 1, WM_USER + 2}},
        {"a single message", NULLHANDLE, WM_USER + 3, WM_USER + 3, {WM_USER + 3}},
        {"a reversed range takes all but what lies between", NULLHANDLE, WM_USER + 3, WM_USER, {WM_USER, WM_USER + 3}},
        {"window and range together", parent, WM_USER + 1, WM_USER + 3, {WM_USER + 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WinPostMsg(parent, WM_USER, MPVOID(), MPVOID());
        WinPostMsg(child, WM_USER + 1, MPVOID(), MPVOID());
        WinPostMsg(other, WM_USER + 2, MPVOID(), MPVOID());
        WinPostMsg(NULLHANDLE, WM_USER + 3, MPVOID(), MPVOID());
        std::vector<USHORT> taken;
        QMSG qmsg;
        while (WinPeekMsg(hab, &qmsg, c.filter, c.first, c.last, PM_REMOVE))
            taken.push_back(qmsg.msg);
        EXPECT_EQ(taken, c.taken);
        size_t left = 0;
        // Besides counting, this loop leaves the queue empty, so the next case starts with only
        // its own four messages.
        while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
            ++left;
        EXPECT_EQ(left, 4 - c.taken.size());
    }
}

TEST_F(Queue, WmQuitMakesGetMsgFalse)
{
    HWND a = make_window(HWND_OBJECT);
    WinPostMsg(a, WM_USER, MPVOID(), MPVOID());
    // WM_QUIT is posted behind an ordinary message and must not overtake it: the first WinGetMsg
    // still answers TRUE.
    WinPostMsg(NULLHANDLE, WM_QUIT, MPVOID(), MPVOID());
    QMSG qmsg;
    EXPECT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_FALSE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    // A FALSE answer does not mean that qmsg was left alone: it holds the WM_QUIT that was taken.
    EXPECT_EQ(qmsg.msg, WM_QUIT);
}

// The headless driver's input ends at once; a loop must end, not hang.
TEST_F(Queue, GetMsgAnswersQuitOnceInputHasEnded)
{
    // Nothing has been posted here, so this WM_QUIT is made by WinGetMsg itself. The second call
    // shows that it is answered again and not used up by the first.
    QMSG qmsg;
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
        EXPECT_EQ(qmsg.msg, WM_QUIT);
        EXPECT_EQ(qmsg.hwnd, NULLHANDLE);
    }
    // A message outside the filter cannot end the wait either.
    HWND a = make_window(HWND_OBJECT);
    WinPostMsg(a, WM_USER, MPVOID(), MPVOID());
    EXPECT_FALSE(WinGetMsg(hab, &qmsg, NULLHANDLE, WM_USER + 1, WM_USER + 1));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    // The message that the filter passed over is still in the queue after the quit answer.
    EXPECT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.msg, WM_USER);
}

// Destroying the queue also destroys the windows made with it, and afterwards posting, peeking and
// creating windows all fail. WinGetMsg still fills in WM_QUIT, so a message loop started without a
// queue ends.
TEST_F(Queue, WithoutAQueueNothingIsPostedOrTaken)
{
    HWND a = make_window(HWND_OBJECT);
    ASSERT_TRUE(WinDestroyMsgQueue(hmq));
    EXPECT_FALSE(WinIsWindow(hab, a));
    EXPECT_FALSE(WinPostMsg(NULLHANDLE, WM_USER, MPVOID(), MPVOID()));
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_EQ(make_window(HWND_DESKTOP), NULLHANDLE);
}

// Milliseconds on the steady clock, cast to the type that the test compares with QMSG::time. The
// steady clock never runs backwards, so two readings can serve as lower and upper bound.
ULONG clock_ms()
{
    using namespace std::chrono;
    return static_cast<ULONG>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The post is bracketed by two clock readings, so the test holds however long posting takes. The
// comparisons allow equality because all three times may fall within one millisecond.
TEST_F(Queue, TimeIsTheMillisecondClockWhenPosted)
{
    ULONG before = clock_ms();
    WinPostMsg(NULLHANDLE, WM_USER, MPVOID(), MPVOID());
    ULONG after = clock_ms();
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_LE(before, qmsg.time);
    EXPECT_LE(qmsg.time, after);
}

// The window needs painting from the moment it is created, before WM_USER is posted, yet WM_USER
// comes out first. WM_PAINT is answered only once no posted message is left.
TEST_F(Paint, ComesOnlyWhenNothingElseWaits)
{
    HWND top = make_window(HWND_DESKTOP);
    WinPostMsg(top, WM_USER, MPVOID(), MPVOID());
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_USER);
    ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_PAINT);
    EXPECT_EQ(qmsg.hwnd, top);
    // Dispatching lets the window procedure paint, after which nothing is due and the final peek
    // finds nothing.
    WinDispatchMsg(hab, &qmsg);
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
}

// Windows made with 0 as the second argument start hidden. A window under a hidden parent is not
// painted, and WinIsWindowVisible answers FALSE for it although it was not hidden itself; nothing
// under HWND_OBJECT is painted at all.
TEST_F(Paint, OnlyShowingWindowsArePaintedParentsFirst)
{
    HWND hidden = make_window(HWND_DESKTOP, 0);
    HWND under_hidden = make_window(hidden);
    HWND shown = make_window(HWND_DESKTOP);
    HWND hidden_child = make_window(shown, 0);
    HWND shown_child = make_window(shown);
    HWND object = make_window(HWND_OBJECT);
    make_window(object);
    drain();
    EXPECT_EQ(windows_sent(WM_PAINT), (std::vector<HWND>{shown, shown_child}));
    EXPECT_TRUE(WinIsWindowVisible(shown_child));
    EXPECT_FALSE(WinIsWindowVisible(under_hidden));

    // Forgetting the first round leaves only the paints caused by showing. Showing a window brings
    // its child under_hidden along, while shown and shown_child, already painted, do not come
    // again.
    seen().clear();
    ASSERT_TRUE(WinShowWindow(hidden, TRUE));
    ASSERT_TRUE(WinShowWindow(hidden_child, TRUE));
    drain();
    EXPECT_EQ(windows_sent(WM_PAINT), (std::vector<HWND>{hidden, under_hidden, hidden_child}));
}

TEST_F(Paint, AWindowStaysInvalidUntilPainted)
{
    HWND top = make_window(HWND_DESKTOP);
    QMSG qmsg;
    // Peeks with PM_NOREMOVE so that asking does not use up the paint; two calls in a row must
    // both answer true. It also fills the shared qmsg.
    auto paint_due = [&] { return WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE) && qmsg.msg == WM_PAINT; };
    EXPECT_TRUE(paint_due());
    EXPECT_TRUE(paint_due());
    // Validating without a rectangle clears the need to paint although no WM_PAINT was ever
    // handled.
    EXPECT_TRUE(WinValidateRect(top, nullptr, FALSE));
    EXPECT_FALSE(paint_due());
    // Only a 5 by 5 corner is invalidated, yet the update rectangle below reaches 100 and 50: the
    // update area is not narrowed to the part given.
    RECTL part{0, 0, 5, 5};
    EXPECT_TRUE(WinInvalidateRect(top, &part, FALSE));
    EXPECT_TRUE(paint_due());
    RECTL update{};
    HPS hps = WinBeginPaint(top, NULLHANDLE, &update);
    ASSERT_NE(hps, NULLHANDLE);
    EXPECT_EQ(update.xRight, 100);
    EXPECT_EQ(update.yTop, 50);
    EXPECT_TRUE(WinEndPaint(hps));
    // The first WinEndPaint finishes with the handle, so ending it a second time is refused.
    EXPECT_FALSE(WinEndPaint(hps));
    EXPECT_FALSE(paint_due());
}

// The last argument of WinInvalidateRect decides how far it reaches: FALSE repaints top alone,
// TRUE also the child and the grandchild. The drain beforehand uses up the first paints, which
// would otherwise be counted too.
TEST_F(Paint, InvalidatingWithChildrenReachesTheWholeTree)
{
    HWND top = make_window(HWND_DESKTOP);
    HWND child = make_window(top);
    HWND grandchild = make_window(child);
    drain();
    seen().clear();
    WinInvalidateRect(top, nullptr, FALSE);
    drain();
    EXPECT_EQ(windows_sent(WM_PAINT), (std::vector<HWND>{top}));
    seen().clear();
    WinInvalidateRect(top, nullptr, TRUE);
    drain();
    EXPECT_EQ(windows_sent(WM_PAINT), (std::vector<HWND>{top, child, grandchild}));
}

// Records the WM_PAINT and returns without calling WinBeginPaint, so nothing in the handler marks
// the window as painted.
MRESULT ignores_paint(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) {
        seen().push_back(Seen{hwnd, msg, mp1, mp2});
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A handler that does not paint once made the poll loop spin for ever.
TEST_F(Paint, APollLoopEndsWhenTheProcedureIgnoresPaint)
{
    ASSERT_TRUE(WinRegisterClass(hab, "IgnoresPaint", ignores_paint, 0, 0));
    HWND top = WinCreateWindow(HWND_DESKTOP, "IgnoresPaint", "", WS_VISIBLE, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 1,
                               nullptr, nullptr);
    ASSERT_NE(top, NULLHANDLE);
    // The loop may handle this one message and must then stop, although the window was never
    // painted.
    EXPECT_EQ(drain(), 1);
    EXPECT_EQ(windows_sent(WM_PAINT).size(), 1u);
}

// Taking a WM_PAINT without dispatching it must not offer it again and again.
TEST_F(Paint, ALoopThatOnlyRemovesEnds)
{
    make_window(HWND_DESKTOP);
    QMSG qmsg;
    int taken = 0;
    // The limit of 100 turns an endless loop into a failed comparison with 1 instead of a hang.
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE) && taken < 100)
        ++taken;
    EXPECT_EQ(taken, 1);
}

// Shared by the test and repaints_itself, which as a plain window procedure cannot reach the
// test's members. It has to be set before the window is created.
int paints_left;

MRESULT repaints_itself(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    seen().push_back(Seen{hwnd, msg, mp1, mp2});
    // The painting is finished before the window is invalidated again, so the invalidation falls
    // on a window that is already valid but still inside the dispatch of WM_PAINT.
    WinEndPaint(WinBeginPaint(hwnd, NULLHANDLE, nullptr));
    if (--paints_left > 0) WinInvalidateRect(hwnd, nullptr, FALSE);
    return nullptr;
}

// Dispatch once dropped an invalidation made inside the WM_PAINT handler.
TEST_F(Paint, AnInvalidationWhilePaintingBringsAnotherPaint)
{
    // From 3 the handler counts down to 2 and 1, invalidating each time, and then to 0, where it
    // stops: three paints in all.
    paints_left = 3;
    ASSERT_TRUE(WinRegisterClass(hab, "Repaints", repaints_itself, 0, 0));
    WinCreateWindow(HWND_DESKTOP, "Repaints", "", WS_VISIBLE, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    drain();
    EXPECT_EQ(windows_sent(WM_PAINT).size(), 3u);
}

// Both windows are due for painting throughout, since PM_NOREMOVE takes neither. A range without
// WM_PAINT hides them, and a window filter picks b or a no matter which would come first
// unfiltered.
TEST_F(Paint, FiltersApplyToPaintToo)
{
    HWND a = make_window(HWND_DESKTOP);
    HWND b = make_window(HWND_DESKTOP);
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_USER, WM_USER, PM_NOREMOVE));
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.hwnd, b);
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, a, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(qmsg.hwnd, a);
}

} // namespace
