#include "wm_tracking.h"

#include <chrono>
#include <optional>

#include "display.h"
#include "shells.h"

namespace {

using Clock = std::chrono::steady_clock;
// As long as the driver waits for any answer of a window manager's.
constexpr auto ANSWER_TIME = std::chrono::milliseconds(500);

// _NET_WM_MOVERESIZE's directions for the keyboard, and its source: an
// application.
constexpr long SIZE_KEYBOARD = 9;
constexpr long MOVE_KEYBOARD = 10;
constexpr long FROM_APPLICATION = 1;

struct HandOver {
    HWND hwnd;
    XWindow xwin;
    FrameTrack kind;
    Clock::time_point asked;
};

std::optional<HandOver> awaited;

bool manager_takes(Atom wanted)
{
    const XHost &host = x_host();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(host.display, host.root, x_atom("_NET_SUPPORTED"), 0, 0x10000, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32 && data != nullptr) {
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long k = 0; k < count && !found; ++k) found = atoms[k] == wanted;
    }
    if (data != nullptr) XFree(data);
    return found;
}

}  // namespace

bool wm_hand_over_tracking(HWND hwnd, FrameTrack kind)
{
    const Shell *shell = shell_of(hwnd);
    Atom moveresize = x_atom("_NET_WM_MOVERESIZE");
    if (shell == nullptr || !window_manager_runs() || !manager_takes(moveresize)) return false;
    const XHost &host = x_host();
    XWindow root = None, child = None;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(host.display, host.root, &root, &child, &root_x, &root_y, &x, &y, &mask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = shell->xwin;
    event.xclient.message_type = moveresize;
    event.xclient.format = 32;
    event.xclient.data.l[0] = root_x;
    event.xclient.data.l[1] = root_y;
    event.xclient.data.l[2] = kind == FrameTrack::Move ? MOVE_KEYBOARD : SIZE_KEYBOARD;
    event.xclient.data.l[3] = 0;
    event.xclient.data.l[4] = FROM_APPLICATION;
    XSendEvent(host.display, host.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(host.display);
    awaited = HandOver{hwnd, shell->xwin, kind, Clock::now()};
    return true;
}

void wm_tracking_grabbed(XWindow xwin)
{
    if (awaited && awaited->xwin == xwin) awaited.reset();
}

bool wm_tracking_awaited() { return awaited.has_value(); }

int wm_tracking_wait_ms()
{
    if (!awaited) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(awaited->asked + ANSWER_TIME - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void wm_tracking_settle()
{
    if (!awaited || Clock::now() - awaited->asked < ANSWER_TIME) return;
    const HandOver unanswered = *awaited;
    awaited.reset();
    if (find_window(unanswered.hwnd) != nullptr) pm_track_frame(unanswered.hwnd, unanswered.kind);
}
