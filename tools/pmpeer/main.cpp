// pmpeer: one window on the platform layer that prints the messages other
// processes send and post to it (see --help and tools/README.md).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "client.h"
#include "options.h"
#include "pmwin.h"

namespace {

constexpr USHORT ID_FRAME = 1;
constexpr USHORT ID_CLIENT = 2;
constexpr USHORT ID_BUTTON = 3;

// Only keeps a window that never shows from hanging its user.
constexpr auto SHOW_LIMIT = std::chrono::seconds(20);

struct Place {
    LONG x, y, cx, cy;
};

// The area inside the frame's border and below its title bar.
Place client_area(HWND frame, const PeerOptions &options)
{
    // Coordinates grow upwards, so title.y is the title bar's lower edge, and the system menu's x
    // gives the border's width. With cx 320, a border of 4 and a title bar at y 170, the client
    // gets 4, 4, 312, 166.
    SWP title{}, sysmenu{};
    WinQueryWindowPos(WinWindowFromID(frame, FID_TITLEBAR), &title);
    WinQueryWindowPos(WinWindowFromID(frame, FID_SYSMENU), &sysmenu);
    LONG border = sysmenu.x;
    return Place{border, border, options.cx - 2 * border, title.y - border};
}

Place desktop_place(HWND hwnd)
{
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    // The window's position is relative to its parent, so its own corner 0, 0 is mapped to the
    // desktop instead; only the size comes from the SWP.
    POINTL origin{0, 0};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &origin, 1);
    return Place{origin.x, origin.y, swp.cx, swp.cy};
}

HWND make_window(HWND parent, PCSZ cls, PCSZ text, Place at, USHORT id, PVOID data)
{
    return WinCreateWindow(parent, cls, text, WS_VISIBLE, static_cast<SHORT>(at.x), static_cast<SHORT>(at.y),
                           static_cast<SHORT>(at.cx), static_cast<SHORT>(at.cy), parent, HWND_TOP, id, data, nullptr);
}

// Other processes find the window only once the medium shows it where the
// core has it: the messages that bring it there are taken until the window
// under the client's centre is the client.
void wait_until_shown(HAB hab, HWND client)
{
    Place at = desktop_place(client);
    POINTL centre{at.x + at.cx / 2, at.y + at.cy / 2};
    auto limit = std::chrono::steady_clock::now() + SHOW_LIMIT;
    // On a timeout this complains and returns, and the caller still prints the ready line and runs
    // on.
    while (WinWindowFromPoint(HWND_DESKTOP, &centre, TRUE, FALSE) != client) {
        if (std::chrono::steady_clock::now() > limit) {
            fprintf(stderr, "pmpeer: the window does not show at its place\n");
            return;
        }
        QMSG qmsg;
        while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
            WinDispatchMsg(hab, &qmsg);
        // The queue is empty here; the short sleep keeps the wait from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void print_ready(HWND frame, HWND client, HWND button)
{
    Place at = desktop_place(client);
    // The line stays open until the button's part, if there is one, has been added, then goes out
    // in one flush so that a reader on a pipe gets it at once.
    printf("ready frame 0x%08lx client 0x%08lx pid %ld at %ld %ld %ld %ld", static_cast<unsigned long>(frame),
           static_cast<unsigned long>(client), static_cast<long>(getpid()), static_cast<long>(at.x),
           static_cast<long>(at.y), static_cast<long>(at.cx), static_cast<long>(at.cy));
    if (button != NULLHANDLE) {
        Place b = desktop_place(button);
        printf(" control 0x%08lx at %ld %ld %ld %ld", static_cast<unsigned long>(button), static_cast<long>(b.x),
               static_cast<long>(b.y), static_cast<long>(b.cx), static_cast<long>(b.cy));
    }
    printf("\n");
    fflush(stdout);
}

int run(const PeerOptions &options)
{
    HAB hab = WinInitialize(0);
    if (hab == NULLHANDLE) return 1;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (hmq == NULLHANDLE || !WinRegisterClass(hab, PEER_CLIENT_CLASS, client_proc, 0, 0)) {
        fprintf(stderr, "pmpeer: no message queue\n");
        WinTerminate(hab);
        return 1;
    }
    // Must come before the client window is made, since its procedure reads the options through
    // the pointer set here.
    client_use(options);
    // These flags give the frame the title bar and system menu that client_area measures.
    FRAMECDATA data{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SYSMENU, NULLHANDLE, 0};
    HWND frame =
        WinCreateWindow(HWND_DESKTOP, WC_FRAME, options.title.c_str(), WS_VISIBLE | FS_BORDER,
                        static_cast<SHORT>(options.x), static_cast<SHORT>(options.y), static_cast<SHORT>(options.cx),
                        static_cast<SHORT>(options.cy), NULLHANDLE, HWND_TOP, ID_FRAME, &data, nullptr);
    Place area = client_area(frame, options);
    HWND client = make_window(frame, PEER_CLIENT_CLASS, "", area, ID_CLIENT, nullptr);
    HWND button = NULLHANDLE;
    // The button is the client's child, so 8, 8 counts from the client's lower-left corner. A
    // client of 312 by 166 gets a button of 104 by 55.
    if (options.control)
        button = make_window(client, WC_BUTTON, "OK", Place{8, 8, area.cx / 3, area.cy / 3}, ID_BUTTON, nullptr);
    // A null button is a failure only when --control asked for one.
    if (frame == NULLHANDLE || client == NULLHANDLE || (options.control && button == NULLHANDLE)) {
        fprintf(stderr, "pmpeer: cannot make the window\n");
        WinTerminate(hab);
        return 1;
    }
    wait_until_shown(hab, client);
    print_ready(frame, client, button);

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        // The record is set just for the dispatch. A send delivered while WinGetMsg waits finds
        // nullptr, and so cannot be taken for the previous post, whose fields still stand in qmsg.
        client_dispatching(&qmsg);
        WinDispatchMsg(hab, &qmsg);
        client_dispatching(nullptr);
    }
    // Reached once WinGetMsg returns false, on WM_QUIT. The window goes before the queue that
    // serves it, and the queue before the anchor block.
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    PeerOptions options;
    // The exit status is 0 after help or a normal end, 2 for a bad command line and 1 when
    // start-up fails in run.
    switch (parse_options(argc, argv, options)) {
    case Parsed::Help:
        print_help();
        return 0;
    case Parsed::Wrong:
        return 2;
    case Parsed::Run:
        break;
    }
    return run(options);
}
