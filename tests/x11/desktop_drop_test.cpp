// The bridge to desktop drops on the X11 driver: the test is the sender on
// the layer, and the receiver a GTK 3 application run with Debian's own
// Python, alone on a private X server and in a window manager's frame.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "doscalls.h"
#include "file_uri_path.h"
#include "drives.h"
#include "handles.h"
#include "pmwin.h"
#include "printing_child.h"
#include "temptree.h"
#include "window_manager.h"
#include "x_client.h"
#include "xdnd_peer.h"
#include "xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *GENEROUS_TIMEOUT_MS = "30000";
// Only keeps a broken bridge from hanging the tests.
constexpr auto PUMP_LIMIT = std::chrono::seconds(30);
// The deadline for an application that hangs.
constexpr const char *HUNG_TIMEOUT_MS = "1500";
constexpr auto HUNG_TIMEOUT = std::chrono::milliseconds(1500);

constexpr PCSZ DIALOG_CLASS = "DesktopDropSender";
constexpr USHORT DRAG_QUERY = WM_USER;
constexpr USHORT DRAG_DROP = WM_USER + 1;
// What the sender's own window is told to wake its loop: a message that
// another process may post to it, which the test takes without dispatching.
constexpr USHORT WAKE_UP = DRAG_QUERY;

// What a file: URI holds as it is: the unreserved characters, the path's
// slashes, the scheme's colon and the escapes' percent signs.
constexpr const char *URI_BYTES = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/:%";

MRESULT sender_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

std::string real_path(const std::string &path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// The test as a program on the layer that drags files from drive D:.
class SenderOnLayer : public testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<Xvfb>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server->running());
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("PMDRIVER", "x11", 1);
        setenv("PMWIN_SEND_TIMEOUT_MS", GENEROUS_TIMEOUT_MS, 1);
        setenv("OS2_DRIVES", ("D=" + tree.root()).c_str(), 1);
        os2_drives_reload();
        x = std::make_unique<XClient>(server->display());
        ASSERT_TRUE(x->connected());
        hab = WinInitialize(0);
        ASSERT_NE(hab, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab, 0), NULLHANDLE);
        ASSERT_TRUE(WinRegisterClass(hab, DIALOG_CLASS, sender_proc, 0, 0));
        dialog =
            WinCreateWindow(HWND_OBJECT, DIALOG_CLASS, "", 0, 0, 0, 10, 10, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(dialog, NULLHANDLE);
    }
    void TearDown() override
    {
        if (hab != NULLHANDLE) WinTerminate(hab);
        x.reset();
        unsetenv("OS2_DRIVES");
        os2_drives_reload();
    }

    HWND point_at(int root_x, int root_y)
    {
        XWarpPointer(x->display(), 0, DefaultRootWindow(x->display()), 0, 0, 0, 0, root_x, root_y);
        XSync(x->display(), False);
        POINTL p{root_x, 1023 - root_y};
        return WinWindowFromPoint(HWND_DESKTOP, &p, TRUE, FALSE);
    }

    ULONG query(HWND hwnd) { return LONGFROMMR(WinSendMsg(hwnd, DRAG_QUERY, MPFROM2SHORT(5, 5), MPVOID())); }

    // As the sender does: the path goes in a segment given to the process
    // that owns the window, and the drop is posted.
    bool drop(HWND hwnd, const std::string &drivePath)
    {
        PID pid = 0;
        TID tid = 0;
        if (!WinQueryWindowProcess(hwnd, &pid, &tid)) return false;
        EXPECT_EQ(pid, static_cast<PID>(getpid())) << "the bridge receives in this process";
        SEL mine = 0, theirs = 0;
        if (DosAllocSeg(240, &mine, SEG_GIVEABLE) != NO_ERROR) return false;
        auto *segment = static_cast<char *>(MAKEP(mine, 0));
        strncpy(segment + 8, drivePath.c_str(), 240 - 8 - 1);
        bool given = DosGiveSeg(mine, pid, &theirs) == NO_ERROR;
        bool posted = given && WinPostMsg(hwnd, DRAG_DROP, MPFROMLONG(FARPTR(theirs, 0)), MPFROMHWND(dialog));
        DosFreeSeg(mine);
        return posted;
    }

    // Serves the test's own events until done says so.
    bool pump_until(const std::function<bool()> &done)
    {
        auto limit = Clock::now() + PUMP_LIMIT;
        while (Clock::now() < limit) {
            QMSG qmsg;
            if (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &qmsg);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "the condition never came";
        return false;
    }

    static inline std::unique_ptr<Xvfb> server;
    TempTree tree;
    std::unique_ptr<XClient> x;
    HAB hab = NULLHANDLE;
    HWND dialog = NULLHANDLE;
};

// The GTK application, alone on the display or under a window manager.
class DesktopDrop : public SenderOnLayer, public testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        SenderOnLayer::SetUp();
        if (HasFatalFailure()) return;
        if (std::string(GetParam()) != "alone") {
            tree.dir("wm");
            manager = std::make_unique<WindowManager>(*x, server->display(), GetParam(), tree.host("wm"));
            ASSERT_TRUE(manager->running());
        }
        target = std::make_unique<PrintingChild>(
            server->display(),
            std::vector<std::string>{"/usr/bin/python3", GTK_DROP_TARGET, "400", "300", "300", "200"});
        std::string ready = target->await_line("ready ");
        ASSERT_FALSE(ready.empty()) << "the GTK application did not start (python3-gi, gir1.2-gtk-3.0)";
        target_xid = std::stoul(ready.substr(6), nullptr, 16);
    }
    void TearDown() override
    {
        target.reset();
        manager.reset();
        SenderOnLayer::TearDown();
    }

    // Moves the pointer to the middle of the application's window, where
    // the window manager put it, and gives the window under it.
    HWND point_at_target()
    {
        std::optional<RootRect> place;
        // The window manager may still be placing it.
        pump_until([&] { return (place = x->place(target_xid)).has_value() && place->x > 0; });
        if (!place) return NULLHANDLE;
        return point_at(place->centre_x(), place->centre_y());
    }

    // The application's next line that begins so, while the test serves
    // its events (the application fetches a drop's file from the test).
    std::string line_served(const std::string &prefix)
    {
        std::string line;
        pump_until([&] { return target->line_within(prefix, 0, line); });
        return line;
    }

    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<PrintingChild> target;
    unsigned long target_xid = 0;
};

// Names that a URI must encode, and a parser would trip over.
TEST_P(DesktopDrop, ADroppedFileArrivesAsTheURIOfItsHostPath)
{
    const char *names[] = {"plain.txt", "two  blanks here.txt", "\xc3\xbc\x62\x65r \xc3\xa9t\xc3\xa9.txt",
                           "per%25cent #hash ?query&amp;'quote'.txt", "dir with blank/inner"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        tree.file(name);
        std::string drivePath = std::string("D:\\") + name;
        for (char &c : drivePath)
            if (c == '/') c = '\\';
        HWND hwnd = point_at_target();
        ASSERT_NE(hwnd, NULLHANDLE);
        EXPECT_NE(query(hwnd), 0u) << "it takes a file";
        ASSERT_TRUE(drop(hwnd, drivePath));
        std::string line = line_served("drop ");
        EXPECT_EQ(file_uri_path(line.substr(5)), real_path(tree.host(name)));
        EXPECT_EQ(line.find_first_not_of(URI_BYTES, 5), std::string::npos) << "all else travels encoded";
    }
}

// Over the bare desktop the target hears that the drag left it; so it does
// when the drag ends without a drop, once the sender's loop waits again.
TEST_P(DesktopDrop, ADragThatLeavesTellsTheApplication)
{
    HWND hwnd = point_at_target();
    ASSERT_NE(hwnd, NULLHANDLE);
    EXPECT_NE(query(hwnd), 0u);
    EXPECT_EQ(target->await_line("motion"), "motion");
    EXPECT_EQ(point_at(1270, 1010), HWND_DESKTOP);
    EXPECT_EQ(target->await_line("leave"), "leave");

    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, dialog));
    hwnd = point_at_target();
    EXPECT_NE(query(hwnd), 0u);
    EXPECT_EQ(target->await_line("motion"), "motion");
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, NULLHANDLE));
    std::string early;
    EXPECT_FALSE(target->line_within("leave", 300, early)) << "a drop may still follow the release";
    // Another connection wakes the sender's loop after it began to wait.
    std::thread waker([display = server->display(), xid = xid_of_handle(dialog)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Display *d = XOpenDisplay(display.c_str());
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = xid;
        event.xclient.message_type = XInternAtom(d, "_PMWIN_POST", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = WAKE_UP;
        XSendEvent(d, xid, False, NoEventMask, &event);
        XCloseDisplay(d);
    });
    QMSG qmsg;
    WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0);
    waker.join();
    EXPECT_EQ(qmsg.msg, WAKE_UP);
    EXPECT_EQ(target->await_line("leave"), "leave");
}

// An application that stands still costs one wait; once it answers the
// position it missed, it takes files again.
TEST_P(DesktopDrop, AHungApplicationCostsTheWaitOnce)
{
    HWND hwnd = point_at_target();
    ASSERT_NE(hwnd, NULLHANDLE);
    setenv("PMWIN_SEND_TIMEOUT_MS", HUNG_TIMEOUT_MS, 1);
    ASSERT_EQ(kill(target->pid(), SIGSTOP), 0);
    auto start = Clock::now();
    EXPECT_EQ(query(hwnd), 0u);
    EXPECT_GE(Clock::now() - start, HUNG_TIMEOUT);
    start = Clock::now();
    EXPECT_EQ(query(hwnd), 0u);
    EXPECT_LT(Clock::now() - start, HUNG_TIMEOUT / 2) << "no second wait";
    ASSERT_EQ(kill(target->pid(), SIGCONT), 0);
    setenv("PMWIN_SEND_TIMEOUT_MS", GENEROUS_TIMEOUT_MS, 1);
    EXPECT_TRUE(pump_until([&] { return query(hwnd) != 0; }));
}

INSTANTIATE_TEST_SUITE_P(Managers, DesktopDrop, testing::Values("alone", "openbox"));

// Targets that take the messages through a proxy of another connection,
// as the protocol allows, and answer as they are told.
class HandWrittenTarget : public SenderOnLayer {
protected:
    static constexpr RootRect PLACE{100, 100, 200, 150};
    HWND point_at_peer() { return point_at(PLACE.centre_x(), PLACE.centre_y()); }
};

TEST_F(HandWrittenTarget, ThroughItsProxyATargetTakesTheFileAsPlainText)
{
    tree.file("a file.txt");
    XdndPeer peer(server->display(), PLACE, true);
    ASSERT_TRUE(peer.ready());
    HWND hwnd = point_at_peer();
    EXPECT_EQ(hwnd, handle_of_xid(peer.window()));
    EXPECT_EQ(query(hwnd), 1u);
    ASSERT_TRUE(drop(hwnd, "D:\\A FILE.TXT"));
    ASSERT_TRUE(pump_until([&] { return peer.dropped().has_value(); }));
    EXPECT_EQ(*peer.dropped(), real_path(tree.host("a file.txt"))) << "the name as it is on disk";
    EXPECT_EQ(peer.messages(), (std::vector<std::string>{"XdndEnter", "XdndPosition", "XdndDrop"}));
    EXPECT_EQ(peer.messages_at_window(), 0) << "everything went to the proxy";
}

// A drop whose segment cannot be read, or whose path names no file of a
// drive, is refused: the target that took the query hears that the drag
// left it.
TEST_F(HandWrittenTarget, ADropWithoutAFileIsRefused)
{
    struct Case {
        const char *what;
        USHORT size; // of the segment given, 0 for none
        const char *path;
    };
    const Case cases[] = {
        {"a selector never given", 0, "D:\\a file.txt"},
        {"a segment shorter than a drop's", 16, "D:\\a"},
        {"a drive that does not exist", 240, "Q:\\a file.txt"},
        {"no path", 240, ""},
    };
    tree.file("a file.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XdndPeer peer(server->display(), PLACE, true);
        ASSERT_TRUE(peer.ready());
        HWND hwnd = point_at_peer();
        EXPECT_EQ(query(hwnd), 1u);
        SEL mine = 0, theirs = 0x7777;
        if (c.size != 0) {
            ASSERT_EQ(DosAllocSeg(c.size, &mine, SEG_GIVEABLE), NO_ERROR);
            strncpy(static_cast<char *>(MAKEP(mine, 0)) + 8, c.path, c.size - 9);
            ASSERT_EQ(DosGiveSeg(mine, static_cast<PID>(getpid()), &theirs), NO_ERROR);
        }
        EXPECT_FALSE(WinPostMsg(hwnd, DRAG_DROP, MPFROMLONG(FARPTR(theirs, 0)), MPFROMHWND(dialog)));
        EXPECT_EQ(MAKEP(theirs, 0), nullptr) << "the bridge freed the selector it was given";
        if (c.size != 0) {
            EXPECT_EQ(DosFreeSeg(mine), NO_ERROR);
        }
        ASSERT_TRUE(pump_until([&] { return peer.messages().size() == 3; }));
        EXPECT_EQ(peer.messages(), (std::vector<std::string>{"XdndEnter", "XdndPosition", "XdndLeave"}));
    }
}

TEST_F(HandWrittenTarget, ATargetThatRefusesGetsNoDrop)
{
    tree.file("a file.txt");
    XdndPeer peer(server->display(), PLACE, false);
    ASSERT_TRUE(peer.ready());
    HWND hwnd = point_at_peer();
    EXPECT_EQ(query(hwnd), 0u);
    EXPECT_FALSE(drop(hwnd, "D:\\a file.txt"));
    ASSERT_TRUE(pump_until([&] { return peer.messages().size() == 3; }));
    EXPECT_EQ(peer.messages(), (std::vector<std::string>{"XdndEnter", "XdndPosition", "XdndLeave"}));
}

} // namespace
