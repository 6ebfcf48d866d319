// Windows: creation, classes, window words, relations, procedures, sending,
// destruction and stale handles.
#include <set>

#include "fixture.h"

namespace {

using Windows = WindowSystem;
using Send = WindowSystem;
using Destroy = WindowSystem;

// What a procedure saw while handling WM_CREATE.
struct AtCreate {
    // The control-data pointer taken from mp1, which the test compares with the address it passed
    // to WinCreateWindow.
    PVOID data;
    HWND parent;
    // Read while WM_CREATE is still being handled, so a right length shows that the title was in
    // place before the message went out.
    SHORT text_length;
};
AtCreate at_create;
// What watches_create answers to WM_CREATE. It keeps its value between tests, so a test sets it
// before creating a window of that class.
MRESULT create_reply;

// Records each message, and on WM_CREATE queries the very window being created. The answers are
// kept in at_create because WinCreateWindow has not returned yet and the test has no handle to ask
// with. Other messages go to the default procedure.
MRESULT watches_create(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    seen().push_back(Seen{hwnd, msg, mp1, mp2});
    if (msg == WM_CREATE) {
        at_create = {PVOIDFROMMP(mp1), WinQueryWindow(hwnd, QW_PARENT, FALSE), WinQueryWindowTextLength(hwnd)};
        return create_reply;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A null reply lets the creation go on, so the test can compare what the procedure saw from inside
// WM_CREATE with the arguments of the call.
TEST_F(Windows, CreateSendsWmCreateWithTheControlDataToAWindowThatAlreadyAnswers)
{
    ASSERT_TRUE(WinRegisterClass(hab, "WatchesCreate", watches_create, 0, 0));
    HWND parent = make_window(HWND_DESKTOP);
    int data = 7;
    create_reply = nullptr;
    HWND hwnd =
        WinCreateWindow(parent, "WatchesCreate", "title", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 9, &data, nullptr);
    ASSERT_NE(hwnd, NULLHANDLE);
    EXPECT_EQ(at_create.data, &data);
    EXPECT_EQ(at_create.parent, parent);
    // "title" has five characters.
    EXPECT_EQ(at_create.text_length, 5);
    EXPECT_EQ(WinWindowFromID(parent, 9), hwnd);
}

// The same procedure now replies TRUE. The caller must get no handle, and the parent must not keep
// a child with id 9.
TEST_F(Windows, ATrueReplyToWmCreateRefusesTheWindow)
{
    ASSERT_TRUE(WinRegisterClass(hab, "WatchesCreate", watches_create, 0, 0));
    HWND parent = make_window(HWND_DESKTOP);
    create_reply = MRFROMLONG(TRUE);
    // Drops what was recorded so far, so that the WM_DESTROY count below covers this one creation.
    seen().clear();
    EXPECT_EQ(WinCreateWindow(parent, "WatchesCreate", "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 9, nullptr, nullptr),
              NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(parent, 9), NULLHANDLE);
    // The window had already received WM_CREATE, so it is taken down with a WM_DESTROY of its own,
    // exactly once.
    EXPECT_EQ(windows_sent(WM_DESTROY).size(), 1u);
}

TEST_F(Windows, CreateFailsOnWhatIsNotThere)
{
    // Destroyed at once, to serve as a handle that named a real window but no longer does. It is
    // tried below as parent, as owner and as the sibling to be placed behind.
    HWND gone = make_window(HWND_DESKTOP);
    WinDestroyWindow(gone);
    // Leaves open just the four arguments under test, so that each failing call below has a single
    // bad one.
    auto create = [](HWND parent, PCSZ cls, HWND owner, HWND behind) {
        return WinCreateWindow(parent, cls, "", 0, 0, 0, 1, 1, owner, behind, 0, nullptr, nullptr);
    };
    EXPECT_EQ(create(HWND_DESKTOP, "NoSuchClass", NULLHANDLE, HWND_TOP), NULLHANDLE);
    EXPECT_EQ(create(HWND_DESKTOP, WC_CLASS(2), NULLHANDLE, HWND_TOP), NULLHANDLE);
    EXPECT_EQ(create(gone, RECORDING_CLASS, NULLHANDLE, HWND_TOP), NULLHANDLE);
    EXPECT_EQ(create(HWND_DESKTOP, RECORDING_CLASS, gone, HWND_TOP), NULLHANDLE);
    EXPECT_EQ(create(HWND_DESKTOP, RECORDING_CLASS, NULLHANDLE, gone), NULLHANDLE);
    // The counterpart with nothing wrong in it: it succeeds, so the refusals above come from their
    // bad argument and not from the fixed ones.
    EXPECT_NE(create(HWND_DESKTOP, WC_STATIC, NULLHANDLE, HWND_BOTTOM), NULLHANDLE);
}

// Replies 1 to WM_USER and 0 to the rest. The 0 matters for WM_CREATE, where a true reply would
// refuse the window.
MRESULT first_proc(HWND, USHORT msg, MPARAM, MPARAM) { return MRFROMLONG(msg == WM_USER ? 1 : 0); }

// Differs from first_proc only in its reply to WM_USER, so the reply tells which of the two a
// window runs.
MRESULT second_proc(HWND, USHORT msg, MPARAM, MPARAM) { return MRFROMLONG(msg == WM_USER ? 2 : 0); }

// A window takes its procedure from the class when it is created. Registering "Twice" a second
// time succeeds, yet the earlier window still replies 1 while the later one replies 2.
TEST_F(Windows, RegisteringAgainChangesOnlyWindowsMadeLater)
{
    ASSERT_TRUE(WinRegisterClass(hab, "Twice", first_proc, 0, 0));
    HWND earlier = WinCreateWindow(HWND_OBJECT, "Twice", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    ASSERT_TRUE(WinRegisterClass(hab, "Twice", second_proc, 0, 0));
    HWND later = WinCreateWindow(HWND_OBJECT, "Twice", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(earlier, WM_USER, MPVOID(), MPVOID())), 1u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(later, WM_USER, MPVOID(), MPVOID())), 2u);
}

// One bad argument at a time: an anchor block handle that is off by one, the name of a built-in
// class, an empty name, and no procedure.
TEST_F(Windows, RegisterRefusesBadRequests)
{
    EXPECT_FALSE(WinRegisterClass(hab + 1, "Other", first_proc, 0, 0));
    EXPECT_FALSE(WinRegisterClass(hab, WC_STATIC, first_proc, 0, 0));
    EXPECT_FALSE(WinRegisterClass(hab, "", first_proc, 0, 0));
    EXPECT_FALSE(WinRegisterClass(hab, "NoProc", nullptr, 0, 0));
}

// Reads and writes are checked against the size of the window words: an access must fit entirely,
// or the write fails and the read gives 0.
TEST_F(Windows, WindowWordsHoldWhatTheClassAskedFor)
{
    HWND hwnd = make_window(HWND_OBJECT); // eight bytes of window words
    EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_USER), 0u);
    EXPECT_TRUE(WinSetWindowULong(hwnd, QWL_USER, 0x12345678));
    EXPECT_TRUE(WinSetWindowULong(hwnd, 4, 0x9ABCDEF0));
    EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_USER), 0x12345678u);
    EXPECT_EQ(WinQueryWindowULong(hwnd, 4), 0x9ABCDEF0u);
    // The ULONG at offset 4 is stored low half first, so bytes 4 and 5 hold 0xDEF0 and bytes 6 and
    // 7 hold 0x9ABC.
    EXPECT_EQ(WinQueryWindowUShort(hwnd, 6), 0x9ABCu);
    // Four bytes from offset 6 would end at 10, past the eight there are. The read below gives 0
    // too, not the two bytes that do exist.
    EXPECT_FALSE(WinSetWindowULong(hwnd, 6, 1));
    EXPECT_EQ(WinQueryWindowULong(hwnd, 6), 0u);
    // A negative offset that the call does not accept.
    EXPECT_FALSE(WinSetWindowULong(hwnd, -7, 1));

    // Registered with 0 bytes of window words, so even offset 0 has no room.
    ASSERT_TRUE(WinRegisterClass(hab, "NoWords", first_proc, 0, 0));
    HWND bare = WinCreateWindow(HWND_OBJECT, "NoWords", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    EXPECT_FALSE(WinSetWindowULong(bare, QWL_USER, 1));

    // The built-in class has room at QWL_USER without the test having registered anything.
    HWND text = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    EXPECT_TRUE(WinSetWindowULong(text, QWL_USER, 5));
    EXPECT_EQ(WinQueryWindowULong(text, QWL_USER), 5u);
}

// Two children may share an id; the one found is the topmost, also after
// children come, go and change their order, however often it was asked.
TEST_F(Windows, WindowFromIdFindsTheTopmostChildWithTheIdAsTheChildrenChange)
{
    HWND parent = make_window(HWND_DESKTOP);
    HWND lower = make_window(parent, WS_VISIBLE, 4);
    make_window(parent, WS_VISIBLE, 8);
    // The child with id 8 lies above this one, so the lookup has to pass over a topmost child
    // whose id does not match.
    EXPECT_EQ(WinWindowFromID(parent, 4), lower);
    HWND upper = make_window(parent, WS_VISIBLE, 4);
    EXPECT_EQ(WinWindowFromID(parent, 4), upper) << "a new child on top";
    // SWP_ZORDER alone is set, so the zeros for position and size are not applied.
    ASSERT_TRUE(WinSetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
    EXPECT_EQ(WinWindowFromID(parent, 4), lower) << "moved to the top";
    EXPECT_TRUE(WinDestroyWindow(lower));
    EXPECT_EQ(WinWindowFromID(parent, 4), upper) << "the topmost one gone";
    EXPECT_TRUE(WinDestroyWindow(upper));
    EXPECT_EQ(WinWindowFromID(parent, 4), NULLHANDLE);
}

// Builds an owner, an owned top window, a child and a grandchild, and asks for each relation.
// Parent and owner are separate: the parent of top is the desktop, its owner another window.
TEST_F(Windows, IdStyleParentAndOwnerAreAnswered)
{
    HWND owner = make_window(HWND_DESKTOP);
    HWND top = make_window(HWND_DESKTOP, WS_VISIBLE | 0x0042, 77, owner);
    HWND child = make_window(top, WS_VISIBLE, 5);
    make_window(child, WS_VISIBLE, 6);
    EXPECT_EQ(WinQueryWindowUShort(top, QWS_ID), 77);
    EXPECT_EQ(WinQueryWindowULong(top, QWL_STYLE), WS_VISIBLE | 0x0042);
    EXPECT_EQ(WinQueryWindow(top, QW_PARENT, FALSE), HWND_DESKTOP);
    EXPECT_EQ(WinQueryWindow(child, QW_PARENT, FALSE), top);
    EXPECT_EQ(WinQueryWindow(top, QW_OWNER, FALSE), owner);
    EXPECT_EQ(WinWindowFromID(top, 5), child);
    EXPECT_EQ(WinWindowFromID(top, 6), NULLHANDLE) << "only children, not grandchildren";
    WinDestroyWindow(owner);
    // Once the owner is destroyed, the query must not hand out its stale handle.
    EXPECT_EQ(WinQueryWindow(top, QW_OWNER, FALSE), NULLHANDLE);
}

// Writing QWL_STYLE is more than storing bits: turning WS_VISIBLE on shows the window with WM_SHOW
// and a later WM_PAINT, and turning it off hides the window.
TEST_F(Windows, StyleWritesThatChangeVisibilityShowAndHide)
{
    // Created without WS_VISIBLE, so that the style write is what makes it visible.
    HWND top = make_window(HWND_DESKTOP, 0);
    ASSERT_TRUE(WinSetWindowULong(top, QWL_STYLE, WS_VISIBLE | 0x3));
    EXPECT_TRUE(WinIsWindowVisible(top));
    EXPECT_EQ(windows_sent(WM_SHOW), (std::vector<HWND>{top}));
    drain();
    EXPECT_EQ(windows_sent(WM_PAINT), (std::vector<HWND>{top}));
    ASSERT_TRUE(WinSetWindowULong(top, QWL_STYLE, 0x3));
    EXPECT_FALSE(WinIsWindowVisible(top));
    // Hiding takes away only WS_VISIBLE; the two low bits stay as written.
    EXPECT_EQ(WinQueryWindowULong(top, QWL_STYLE), 0x3u);
}

// The procedure that doubles_user passes messages on to. It must be set before the subclassed
// window gets its next message, or the call would go through a null pointer.
PFNWP old_proc;

// Passes each message to the old procedure and doubles just the reply to WM_USER: first_proc gives
// 1, so the sender sees 2.
MRESULT doubles_user(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_USER) return MRFROMLONG(2 * LONGFROMMR(old_proc(hwnd, msg, mp1, mp2)));
    return old_proc(hwnd, msg, mp1, mp2);
}

TEST_F(Windows, SubclassingPutsAProcedureInFrontOfTheOldOne)
{
    ASSERT_TRUE(WinRegisterClass(hab, "First", first_proc, 0, 0));
    HWND hwnd = WinCreateWindow(HWND_OBJECT, "First", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    old_proc = WinSubclassWindow(hwnd, doubles_user);
    EXPECT_EQ(old_proc, first_proc);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, WM_USER, MPVOID(), MPVOID())), 2u);
    // A null procedure is refused, and the null result says so.
    EXPECT_EQ(WinSubclassWindow(hwnd, nullptr), nullptr);
}

// Calls the default procedure directly rather than by sending, so the replies and side effects
// seen are its own.
TEST_F(Windows, DefaultProcedure)
{
    HWND top = make_window(HWND_DESKTOP);
    EXPECT_EQ(WinDefWindowProc(top, WM_USER + 5, MPFROMLONG(1), MPFROMLONG(2)), nullptr);
    EXPECT_EQ(WinDefWindowProc(top, WM_COMMAND, MPFROMLONG(1), MPVOID()), nullptr);

    // WM_PAINT validates.
    WinDefWindowProc(top, WM_PAINT, MPVOID(), MPVOID());
    QMSG qmsg;
    // Were the window still invalid, a WM_PAINT would be found here.
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));

    // WM_CLOSE posts a WM_QUIT that outlives the window.
    WinDefWindowProc(top, WM_CLOSE, MPVOID(), MPVOID());
    WinDestroyWindow(top);
    // WinGetMsg returns FALSE exactly when the message it took is WM_QUIT. The window is already
    // destroyed, so the message cannot have been among those that vanish with it.
    EXPECT_FALSE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
}

// The two windows that nests sends to. Both must exist before WM_USER is sent to the first.
HWND first_window, second_window;
// The messages nests received, in order of arrival, including those sent while its windows are
// created.
std::vector<USHORT> calls;

// Each step sends the next message before it replies: WM_USER asks the second window, which asks
// the first one again while that is still waiting. The replies add up on the way back, 100, then
// 10 + 100 = 110, then 1 + 110 = 111.
MRESULT nests(HWND, USHORT msg, MPARAM, MPARAM)
{
    calls.push_back(msg);
    switch (msg) {
    case WM_USER:
        return MRFROMLONG(1 + LONGFROMMR(WinSendMsg(second_window, WM_USER + 1, MPVOID(), MPVOID())));
    case WM_USER + 1:
        return MRFROMLONG(10 + LONGFROMMR(WinSendMsg(first_window, WM_USER + 2, MPVOID(), MPVOID())));
    case WM_USER + 2:
        return MRFROMLONG(100);
    default:
        return nullptr;
    }
}

// A sum other than 111 would mean that an inner reply was lost or reached the wrong sender.
TEST_F(Send, NestedSendsEachReturnTheirOwnReply)
{
    ASSERT_TRUE(WinRegisterClass(hab, "Nests", nests, 0, 0));
    first_window = WinCreateWindow(HWND_OBJECT, "Nests", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    second_window = WinCreateWindow(HWND_OBJECT, "Nests", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    // Forgets the messages from creating the two windows.
    calls.clear();
    EXPECT_EQ(LONGFROMMR(WinSendMsg(first_window, WM_USER, MPVOID(), MPVOID())), 111u);
    EXPECT_EQ(calls, (std::vector<USHORT>{WM_USER, WM_USER + 1, WM_USER + 2}));
}

// What the calls answered inside the window's own procedure, just after it destroyed itself. It is
// kept here because the procedure's return value is needed for its reply.
struct AfterDestroy {
    BOOL destroyed;
    BOOL still_window;
    SHORT text;
};
AfterDestroy after_destroy;

// On WM_USER the procedure destroys its own window and goes on running, then tries the dead
// handle. Its 42 must still reach the sender, although the window is gone by then.
MRESULT destroys_itself(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    seen().push_back(Seen{hwnd, msg, mp1, mp2});
    if (msg != WM_USER) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    char text[8];
    after_destroy.destroyed = WinDestroyWindow(hwnd);
    after_destroy.still_window = WinIsWindow(0, hwnd);
    after_destroy.text = WinQueryWindowText(hwnd, sizeof text, text);
    return MRFROMLONG(42);
}

// Messages are posted to the window and its child beforehand, to see that destruction removes them
// from the queue as well.
TEST_F(Destroy, InsideItsOwnProcedureChildrenFirst)
{
    ASSERT_TRUE(WinRegisterClass(hab, "DestroysItself", destroys_itself, 0, 0));
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "DestroysItself", "text", WS_VISIBLE, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0,
                                nullptr, nullptr);
    HWND child = make_window(hwnd);
    HWND grandchild = make_window(child);
    WinPostMsg(hwnd, WM_USER + 1, MPVOID(), MPVOID());
    WinPostMsg(child, WM_USER + 1, MPVOID(), MPVOID());
    seen().clear();

    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, WM_USER, MPVOID(), MPVOID())), 42u);
    EXPECT_TRUE(after_destroy.destroyed);
    EXPECT_FALSE(after_destroy.still_window);
    EXPECT_EQ(after_destroy.text, 0);
    // Deepest first: a window gets its WM_DESTROY after all its descendants have had theirs.
    EXPECT_EQ(windows_sent(WM_DESTROY), (std::vector<HWND>{grandchild, child, hwnd}));
    for (HWND h : {hwnd, child, grandchild})
        EXPECT_FALSE(WinIsWindow(hab, h));
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE)) << "its posted messages went with it";
}

// Set by the test before it sends WM_USER to the child.
HWND parent_to_destroy;

// The WM_DESTROY for the child arrives while the WinDestroyWindow call on its parent is still
// running. Destroying the parent again at that point must fail instead of starting over.
MRESULT destroys_parent(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    seen().push_back(Seen{hwnd, msg, mp1, mp2});
    if (msg == WM_USER) WinDestroyWindow(parent_to_destroy);
    if (msg == WM_DESTROY) {
        EXPECT_FALSE(WinDestroyWindow(parent_to_destroy)) << "already being destroyed";
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The child's procedure is still active when its window and its parent disappear. Each of the two
// gets a single WM_DESTROY, the child first.
TEST_F(Destroy, AChildMayDestroyItsParentFromItsOwnProcedure)
{
    ASSERT_TRUE(WinRegisterClass(hab, "DestroysParent", destroys_parent, 0, 0));
    parent_to_destroy = make_window(HWND_DESKTOP);
    HWND child = WinCreateWindow(parent_to_destroy, "DestroysParent", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 0,
                                 nullptr, nullptr);
    seen().clear();
    WinSendMsg(child, WM_USER, MPVOID(), MPVOID());
    EXPECT_EQ(windows_sent(WM_DESTROY), (std::vector<HWND>{child, parent_to_destroy}));
    EXPECT_FALSE(WinIsWindow(hab, parent_to_destroy));
    EXPECT_FALSE(WinIsWindow(hab, child));
}

// The desktop and the object window can be parents but cannot be destroyed, and a failed attempt
// leaves them valid.
TEST_F(Destroy, TheRootsStay)
{
    EXPECT_FALSE(WinDestroyWindow(HWND_DESKTOP));
    EXPECT_FALSE(WinDestroyWindow(HWND_OBJECT));
    EXPECT_TRUE(WinIsWindow(hab, HWND_DESKTOP));
    EXPECT_TRUE(WinIsWindow(hab, HWND_OBJECT));
}

// Every call on a handle that once named a window answers as for one that
// never did.
TEST_F(Destroy, StaleHandlesAnswerLikeMissingOnes)
{
    HWND parent = make_window(HWND_DESKTOP);
    HWND stale = make_window(parent, WS_VISIBLE, 3, parent);
    WinSetWindowText(stale, "text");
    ASSERT_TRUE(WinDestroyWindow(stale));

    // Filled with other text, so that the last check can tell an emptied buffer from an untouched
    // one.
    char buffer[8] = "xxxxxxx";
    struct Case {
        const char *call;
        ULONG answer;
    };
    // The calls run here, in the order listed, while the table is built; the loop only compares
    // answers. Every result is brought to a ULONG, so that 0 stands alike for FALSE, a null
    // handle, no text and a null reply.
    const Case cases[] = {
        {"WinIsWindow", WinIsWindow(hab, stale)},
        {"WinSendMsg", LONGFROMMR(WinSendMsg(stale, WM_USER, MPVOID(), MPVOID()))},
        {"WinPostMsg", WinPostMsg(stale, WM_USER, MPVOID(), MPVOID())},
        {"WinDestroyWindow", WinDestroyWindow(stale)},
        {"WinSetWindowText", WinSetWindowText(stale, "new")},
        {"WinQueryWindowText", static_cast<ULONG>(WinQueryWindowText(stale, sizeof buffer, buffer))},
        {"WinQueryWindowTextLength", static_cast<ULONG>(WinQueryWindowTextLength(stale))},
        {"WinWindowFromID", WinWindowFromID(parent, 3)},
        {"WinWindowFromID under it", WinWindowFromID(stale, 0)},
        {"WinQueryWindow", WinQueryWindow(stale, QW_PARENT, FALSE)},
        {"WinQueryWindowUShort", WinQueryWindowUShort(stale, QWS_ID)},
        {"WinQueryWindowULong", WinQueryWindowULong(stale, QWL_STYLE)},
        {"WinSetWindowULong", WinSetWindowULong(stale, QWL_USER, 1)},
        {"WinSubclassWindow", WinSubclassWindow(stale, first_proc) != nullptr},
        {"WinInvalidateRect", WinInvalidateRect(stale, nullptr, FALSE)},
        {"WinValidateRect", WinValidateRect(stale, nullptr, FALSE)},
        {"WinBeginPaint", WinBeginPaint(stale, NULLHANDLE, nullptr)},
        {"WinShowWindow", WinShowWindow(stale, TRUE)},
        {"WinIsWindowVisible", WinIsWindowVisible(stale)},
        {"WinSendDlgItemMsg", LONGFROMMR(WinSendDlgItemMsg(parent, 3, WM_USER, MPVOID(), MPVOID()))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.answer, 0u) << c.call;
    EXPECT_STREQ(buffer, "");
}

// Each window is destroyed before the next is made, which would let a simple allocator give out
// the same handle again.
TEST_F(Destroy, HandlesAreNotSoonReused)
{
    std::set<HWND> handles;
    for (int k = 0; k < 200; ++k) {
        HWND hwnd = make_window(HWND_OBJECT);
        // The set keeps the handles of destroyed windows, and insert reports false for one seen
        // before.
        EXPECT_TRUE(handles.insert(hwnd).second);
        WinDestroyWindow(hwnd);
    }
    // Not across anchor blocks either.
    HWND before = make_window(HWND_OBJECT);
    ASSERT_TRUE(WinTerminate(hab));
    // The old anchor block and queue ended with WinTerminate, so new ones take their place before
    // any further call.
    hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    hmq = WinCreateMsgQueue(hab, 0);
    // The class is registered again under the new anchor block before make_window is used.
    ASSERT_TRUE(WinRegisterClass(hab, RECORDING_CLASS, first_proc, 0, 0));
    EXPECT_FALSE(WinIsWindow(hab, before));
    EXPECT_NE(make_window(HWND_OBJECT), before);
}

} // namespace
