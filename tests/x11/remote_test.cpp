// Windows of other processes on the X11 driver: the test opens the layer on
// a private X server and talks to pmpeer processes there, and to a plain X
// window whose program does not run on the layer.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "doscalls.h"
#include "handles.h"
#include "peer.h"
#include "pmwin.h"
#include "segment_names.h"
#include "segnames.h"
#include "xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sends to live peers get all the time a loaded machine may need.
constexpr const char *GENEROUS_TIMEOUT_MS = "30000";
// Only keeps a broken layer from hanging the tests.
constexpr auto PUMP_LIMIT = std::chrono::seconds(30);
// A wait for a reply that never comes stays far below this.
constexpr auto AT_ONCE = std::chrono::seconds(15);
// The deadline for a program that hangs.
constexpr const char *HUNG_TIMEOUT_MS = "1500";
constexpr auto HUNG_TIMEOUT = std::chrono::milliseconds(1500);

constexpr PCSZ ANSWERING_CLASS = "RemoteTestAnswering";
// What the test's own window answers a call-back with.
constexpr ULONG CALL_BACK_ANSWER = 99;

struct Received {
    USHORT msg;
    ULONG mp1;
};
std::vector<Received> received;

MRESULT answering_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg < WM_USER) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    received.push_back(Received{msg, LONGFROMMP(mp1)});
    return MRFROMLONG(CALL_BACK_ANSWER);
}

std::string hex4(USHORT value)
{
    char text[8];
    snprintf(text, sizeof(text), "0x%04x", value);
    return text;
}

std::string hex8(ULONG value)
{
    char text[16];
    snprintf(text, sizeof(text), "0x%08lx", static_cast<unsigned long>(value));
    return text;
}

// The desktop counts y upwards from the bottom of the 1024-pixel screen.
int root_y(LONG desktop_y) { return 1023 - static_cast<int>(desktop_y); }

class Remote : public testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<Xvfb>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server->running());
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("PMDRIVER", "x11", 1);
        setenv("PMWIN_SEND_TIMEOUT_MS", GENEROUS_TIMEOUT_MS, 1);
        received.clear();
        hab = WinInitialize(0);
        ASSERT_NE(hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab, 0), NULLHANDLE);
        ASSERT_TRUE(WinRegisterClass(hab, ANSWERING_CLASS, answering_proc, 0, 0));
        // Reached by other processes through its X window, shown or not.
        answering = WinCreateWindow(HWND_OBJECT, ANSWERING_CLASS, "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 1, nullptr,
                                    nullptr);
        ASSERT_NE(answering, NULLHANDLE);
    }
    void TearDown() override
    {
        if (hab != NULLHANDLE) WinTerminate(hab);
    }

    std::unique_ptr<Peer> start_peer(const std::vector<std::string> &options)
    {
        return std::make_unique<Peer>(server->display(), options);
    }

    HWND under(POINTL p, BOOL children = TRUE) { return WinWindowFromPoint(HWND_DESKTOP, &p, children, FALSE); }

    // Takes and dispatches the test's own messages until done says so.
    bool pump_until(const std::function<bool(const QMSG *)> &done)
    {
        auto limit = Clock::now() + PUMP_LIMIT;
        while (Clock::now() < limit) {
            QMSG qmsg;
            bool took = WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE);
            if (took) WinDispatchMsg(hab, &qmsg);
            if (done(took ? &qmsg : nullptr)) return true;
            if (!took) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the condition never came";
        return false;
    }

    static inline std::unique_ptr<Xvfb> server;
    HAB hab = NULLHANDLE;
    HWND answering = NULLHANDLE;
};

// A connection of a program that does not run on the layer.
class PlainClient {
public:
    PlainClient() : display_(XOpenDisplay(getenv("DISPLAY"))) {}
    ~PlainClient()
    {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    PlainClient(const PlainClient &) = delete;
    PlainClient &operator=(const PlainClient &) = delete;

    Display *display() const { return display_; }
    // A mapped window on the root, at root coordinates.
    XWindow window_at(int x, int y, unsigned cx, unsigned cy)
    {
        XWindow xwin = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, cx, cy, 0, 0, 0);
        XMapWindow(display_, xwin);
        XSync(display_, False);
        return xwin;
    }
    void move_pointer(POINTL desktop)
    {
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, static_cast<int>(desktop.x),
                     root_y(desktop.y));
        XSync(display_, False);
    }

private:
    Display *display_;
};

TEST_F(Remote, TheWindowUnderAPointIsThePeersInnermostWindow)
{
    auto peer = start_peer({"--at", "100", "100", "300", "200", "--control"});
    ASSERT_TRUE(peer->ready());
    EXPECT_EQ(under(peer->client_place().centre()), peer->client());
    EXPECT_EQ(under(peer->control_place().centre()), peer->control());
    EXPECT_EQ(under(peer->control_place().centre(), FALSE), peer->frame()) << "without children: the top-level";
}

TEST_F(Remote, ThePeersWindowsTellTheirParentsAndProcess)
{
    auto peer = start_peer({"--at", "100", "100", "300", "200", "--control"});
    ASSERT_TRUE(peer->ready());
    EXPECT_EQ(WinQueryWindow(peer->control(), QW_PARENT, FALSE), peer->client());
    EXPECT_EQ(WinQueryWindow(peer->client(), QW_PARENT, FALSE), peer->frame());
    EXPECT_EQ(WinQueryWindow(peer->frame(), QW_PARENT, FALSE), HWND_DESKTOP);
    PID pid = 0;
    TID tid = 0;
    EXPECT_TRUE(WinQueryWindowProcess(peer->client(), &pid, &tid));
    EXPECT_EQ(pid, static_cast<PID>(peer->pid()));
    EXPECT_EQ(tid, 1u);
}

// Every bit of the 32-bit parameters arrives, also the top one, as a drag
// sends a point with negative halves.
TEST_F(Remote, ASendReturnsThePeersAnswer)
{
    auto peer = start_peer({"--answer", "1234"});
    ASSERT_TRUE(peer->ready());
    MPARAM point = MPFROM2SHORT(static_cast<USHORT>(120), static_cast<USHORT>(-16));
    MRESULT answer = WinSendMsg(peer->client(), WM_USER, MPFROMLONG(0x89abcdef), point);
    EXPECT_EQ(LONGFROMMR(answer), 1234u);
    EXPECT_EQ(peer->await_line("sent "), "sent msg " + hex4(WM_USER) + " mp1 0x89abcdef mp2 0xfff00078");
}

TEST_F(Remote, APostArrives)
{
    auto peer = start_peer({});
    ASSERT_TRUE(peer->ready());
    EXPECT_TRUE(WinPostMsg(peer->client(), WM_USER + 1, MPFROMLONG(42), MPFROMHWND(answering)));
    EXPECT_EQ(peer->await_line("posted "),
              "posted msg " + hex4(WM_USER + 1) + " mp1 0x0000002a mp2 " + hex8(answering));
}

// Only the drag's query and drop and WM_CLOSE cross processes: any other
// message, sent or posted, is answered 0 by the receiving program and never
// reaches its window (the peer prints every message from WM_USER up and
// answers it with 5). Each is followed by a query or a drop that does
// cross, which must be the next to arrive.
TEST_F(Remote, AMessageThatMayNotCrossIsAnsweredZeroAndNeverArrives)
{
    auto peer = start_peer({"--answer", "5"});
    ASSERT_TRUE(peer->ready());
    const USHORT refused[] = {WM_USER + 2, WM_USER + 3, WM_USER + 0x100, 0xFFFF};
    for (USHORT msg : refused) {
        SCOPED_TRACE(hex4(msg));
        EXPECT_EQ(WinSendMsg(peer->client(), msg, MPFROMLONG(0x1000), MPFROMLONG(0x1000)), nullptr);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(peer->client(), WM_USER, MPFROMLONG(msg), MPVOID())), 5u);
        EXPECT_EQ(peer->await_line("sent "), "sent msg " + hex4(WM_USER) + " mp1 " + hex8(msg) + " mp2 0x00000000");

        EXPECT_TRUE(WinPostMsg(peer->client(), msg, MPFROMLONG(0x1000), MPFROMLONG(0x1000)));
        EXPECT_TRUE(WinPostMsg(peer->client(), WM_USER + 1, MPFROMLONG(msg), MPVOID()));
        EXPECT_EQ(peer->await_line("posted "),
                  "posted msg " + hex4(WM_USER + 1) + " mp1 " + hex8(msg) + " mp2 0x00000000");
    }
}

// A drop as the program makes one: the receiver answers the query, reads
// the given segment by its own selector and frees it.
TEST_F(Remote, AReceivingPeerPrintsTheDroppedPathAndFreesTheSegment)
{
    auto peer = start_peer({"--receive", "--answer", "3"});
    ASSERT_TRUE(peer->ready());
    EXPECT_EQ(LONGFROMMR(WinSendMsg(peer->client(), WM_USER, MPVOID(), MPFROM2SHORT(10, 20))), 3u);

    // Blanks and bytes beyond ASCII come through as they are, a control byte
    // as \xNN.
    const std::string path = "C:\\a  b\\\xc3\xa9t\xc3\xa9\tx.txt";
    SEL sel = 0;
    ASSERT_EQ(DosAllocSeg(240, &sel, SEG_GIVEABLE), NO_ERROR);
    auto *bytes = static_cast<unsigned char *>(MAKEP(sel, 0));
    for (int k = 0; k < 8; ++k)
        bytes[k] = static_cast<unsigned char>(0x11 * k);
    memcpy(bytes + 8, path.c_str(), path.size() + 1);
    SEL theirs = 0;
    ASSERT_EQ(DosGiveSeg(sel, static_cast<PID>(peer->pid()), &theirs), NO_ERROR);
    const SegmentOwner receiver{peer->pid(), process_start(peer->pid()).value_or(0)};
    EXPECT_EQ(access(segment_path(receiver, theirs).c_str(), F_OK), 0);

    EXPECT_TRUE(WinPostMsg(peer->client(), WM_USER + 1, MPFROMLONG(FARPTR(theirs, 0)), MPFROMHWND(answering)));
    EXPECT_EQ(peer->await_line("drop "),
              "drop head 00 11 22 33 44 55 66 77 path C:\\a  b\\\xc3\xa9t\xc3\xa9\\x09x.txt");
    EXPECT_NE(access(segment_path(receiver, theirs).c_str(), F_OK), 0);
    EXPECT_EQ(DosFreeSeg(sel), NO_ERROR);
}

TEST_F(Remote, AReceivingPeerTellsOfASegmentItCannotReach)
{
    auto peer = start_peer({"--receive"});
    ASSERT_TRUE(peer->ready());
    SEL small = 0, large = 0, small_theirs = 0, large_theirs = 0;
    ASSERT_EQ(DosAllocSeg(16, &small, SEG_GIVEABLE), NO_ERROR);
    ASSERT_EQ(DosAllocSeg(0, &large, SEG_GIVEABLE), NO_ERROR);
    ASSERT_EQ(DosGiveSeg(small, static_cast<PID>(peer->pid()), &small_theirs), NO_ERROR);
    ASSERT_EQ(DosGiveSeg(large, static_cast<PID>(peer->pid()), &large_theirs), NO_ERROR);
    struct Case {
        const char *what;
        ULONG farptr;
    };
    const Case cases[] = {
        {"a selector never given", FARPTR(0x7777, 0)},
        {"a segment shorter than a drop's", FARPTR(small_theirs, 0)},
        {"an offset whose drop runs past the end", FARPTR(large_theirs, 0xFFF0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(WinPostMsg(peer->client(), WM_USER + 1, MPFROMLONG(c.farptr), MPFROMHWND(answering)));
        EXPECT_EQ(peer->await_line("drop "),
                  "drop unreachable sel " + hex4(SELECTOROF(c.farptr)) + " off " + hex4(OFFSETOF(c.farptr)));
    }
    EXPECT_EQ(DosFreeSeg(small), NO_ERROR);
    EXPECT_EQ(DosFreeSeg(large), NO_ERROR);
    // Segments it took up and kept go when the program ends.
    const pid_t pid = peer->pid();
    EXPECT_TRUE(peer->close_and_wait());
    EXPECT_TRUE(segment_names_of(pid).empty());
}

// A hung program costs one wait: every later send to any of its windows
// answers 0 at once, so that a drag over it does not stall on every move.
TEST_F(Remote, AHungPeerCostsTheWaitOnceThenAnswersZeroAtOnce)
{
    auto peer = start_peer({"--silent", "--answer", "5"});
    ASSERT_TRUE(peer->ready());
    setenv("PMWIN_SEND_TIMEOUT_MS", HUNG_TIMEOUT_MS, 1);
    auto start = Clock::now();
    EXPECT_EQ(WinSendMsg(peer->client(), WM_USER, MPVOID(), MPVOID()), nullptr);
    EXPECT_GE(Clock::now() - start, HUNG_TIMEOUT) << "it waited the deadline";
    EXPECT_EQ(peer->await_line("sent "), "sent msg " + hex4(WM_USER) + " mp1 0x00000000 mp2 0x00000000")
        << "it did get the send";

    for (HWND hwnd : {peer->client(), peer->frame(), peer->client()}) {
        SCOPED_TRACE(hex8(hwnd));
        start = Clock::now();
        EXPECT_EQ(WinSendMsg(hwnd, WM_USER, MPVOID(), MPVOID()), nullptr);
        EXPECT_LT(Clock::now() - start, HUNG_TIMEOUT / 2) << "no second wait";
    }
    EXPECT_TRUE(WinPostMsg(peer->client(), WM_USER + 1, MPVOID(), MPVOID())) << "posts still go";
}

// A program that stood still and then answers the send it missed is no
// longer hung: sends wait for it again.
TEST_F(Remote, APeerThatAnswersLateIsNoLongerHung)
{
    auto peer = start_peer({"--answer", "5"});
    ASSERT_TRUE(peer->ready());
    setenv("PMWIN_SEND_TIMEOUT_MS", HUNG_TIMEOUT_MS, 1);
    ASSERT_EQ(kill(peer->pid(), SIGSTOP), 0);
    EXPECT_EQ(WinSendMsg(peer->client(), WM_USER, MPVOID(), MPVOID()), nullptr);
    EXPECT_EQ(WinSendMsg(peer->client(), WM_USER, MPVOID(), MPVOID()), nullptr) << "hung";
    ASSERT_EQ(kill(peer->pid(), SIGCONT), 0);
    EXPECT_EQ(peer->await_line("sent "), "sent msg " + hex4(WM_USER) + " mp1 0x00000000 mp2 0x00000000");
    // Its late reply comes in with the test's next input.
    setenv("PMWIN_SEND_TIMEOUT_MS", GENEROUS_TIMEOUT_MS, 1);
    ASSERT_TRUE(pump_until(
        [&](const QMSG *) { return LONGFROMMR(WinSendMsg(peer->client(), WM_USER, MPVOID(), MPVOID())) == 5; }));
}

// The peer sends back to the test's window before it replies: the test
// must serve that send while its own one waits.
TEST_F(Remote, ASendBackIsServedWhileTheSendWaits)
{
    auto peer = start_peer({"--call-back", "--answer", "8"});
    ASSERT_TRUE(peer->ready());
    MRESULT answer = WinSendMsg(peer->client(), WM_USER + 1, MPVOID(), MPFROMHWND(answering));
    EXPECT_EQ(LONGFROMMR(answer), 8u);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].msg, WM_USER);
    EXPECT_EQ(received[0].mp1, 7u);
    EXPECT_EQ(peer->await_line("call-back "), "call-back answer " + std::to_string(CALL_BACK_ANSWER));
}

TEST_F(Remote, APlainXWindowIsFoundAndAnswersZeroAtOnce)
{
    PlainClient plain;
    ASSERT_NE(plain.display(), nullptr);
    XWindow xwin = plain.window_at(600, 100, 200, 150);
    POINTL centre{700, 1023 - 175};
    HWND hwnd = under(centre);
    EXPECT_NE(hwnd, NULLHANDLE);
    EXPECT_EQ(hwnd, handle_of_xid(xwin));
    EXPECT_EQ(WinQueryWindow(hwnd, QW_PARENT, FALSE), HWND_DESKTOP);

    auto start = Clock::now();
    EXPECT_EQ(WinSendMsg(hwnd, WM_USER, MPVOID(), MPVOID()), nullptr);
    EXPECT_LT(Clock::now() - start, AT_ONCE) << "no wait for a reply that cannot come";
    EXPECT_FALSE(WinPostMsg(hwnd, WM_USER, MPVOID(), MPVOID()));
    PID pid = 0;
    TID tid = 0;
    EXPECT_FALSE(WinQueryWindowProcess(hwnd, &pid, &tid));
}

TEST_F(Remote, TheBareRootIsTheDesktop)
{
    EXPECT_EQ(under(POINTL{1200, 20}), HWND_DESKTOP);
    EXPECT_EQ(under(POINTL{1200, 20}, FALSE), HWND_DESKTOP);
}

// A window whose program ended, and a handle that names no X window.
TEST_F(Remote, AHandleOfNoWindowAnswersNothingAtOnce)
{
    auto peer = start_peer({});
    ASSERT_TRUE(peer->ready());
    HWND gone = peer->client();
    POINTL where = peer->client_place().centre();
    peer->kill_now();
    // The server destroys the windows of a connection that ended on its
    // own time.
    PID pid = 0;
    TID tid = 0;
    ASSERT_TRUE(pump_until([&](const QMSG *) { return !WinQueryWindowProcess(gone, &pid, &tid); }));
    EXPECT_EQ(under(where), HWND_DESKTOP);

    for (HWND hwnd : {gone, static_cast<HWND>(0x00012345)}) {
        SCOPED_TRACE(hex8(hwnd));
        auto start = Clock::now();
        EXPECT_EQ(WinSendMsg(hwnd, WM_USER, MPVOID(), MPVOID()), nullptr);
        EXPECT_LT(Clock::now() - start, AT_ONCE);
        EXPECT_FALSE(WinPostMsg(hwnd, WM_USER, MPVOID(), MPVOID()));
        EXPECT_EQ(WinQueryWindow(hwnd, QW_PARENT, FALSE), NULLHANDLE);
        EXPECT_FALSE(WinQueryWindowProcess(hwnd, &pid, &tid));
    }
}

// What a drag does: with the capture held, moves over another program's
// window still come to the capture, and the window under each move's point
// is the other program's.
TEST_F(Remote, TheCaptureKeepsThePointerOverAnotherProcesssWindow)
{
    auto peer = start_peer({"--at", "100", "100", "300", "200"});
    ASSERT_TRUE(peer->ready());
    HWND own = WinCreateWindow(HWND_DESKTOP, ANSWERING_CLASS, "", WS_VISIBLE, 700, 500, 200, 100, NULLHANDLE, HWND_TOP,
                               2, nullptr, nullptr);
    ASSERT_NE(own, NULLHANDLE);
    POINTL own_centre{800, 550};
    ASSERT_TRUE(pump_until([&](const QMSG *) { return under(own_centre) == own; }));

    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, own));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), own);
    PlainClient hand;
    ASSERT_NE(hand.display(), nullptr);
    POINTL over_peer = peer->client_place().centre();
    hand.move_pointer(over_peer);
    QMSG move{};
    ASSERT_TRUE(pump_until([&](const QMSG *qmsg) {
        if (qmsg == nullptr || qmsg->msg != WM_MOUSEMOVE) return false;
        move = *qmsg;
        return true;
    }));
    EXPECT_EQ(move.hwnd, own);
    EXPECT_EQ(move.ptl.x, over_peer.x);
    EXPECT_EQ(move.ptl.y, over_peer.y);
    EXPECT_EQ(under(move.ptl), peer->client());

    EXPECT_TRUE(WinSetCapture(HWND_DESKTOP, NULLHANDLE));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
}

} // namespace
