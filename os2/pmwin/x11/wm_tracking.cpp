#include "wm_tracking.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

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
// The manager took up the last one asked.
bool taken = false;

// Managers that list the message and, for a keyboard move or size, only
// take the pointer until a button is pressed, moving nothing: Fluxbox
// (1.3.5). Under them the layer moves and sizes the frame itself, and has
// the pointer for it.
constexpr std::string_view KEYBOARD_TRACKING_IGNORED[] = {"Fluxbox"};

// The name the window manager gives its check window, or "".
std::string manager_name()
{
    const XHost &host = x_host();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    XWindow check = None;
    if (XGetWindowProperty(host.display, host.root, x_atom("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        check = *reinterpret_cast<const XWindow *>(data);
    if (data != nullptr) XFree(data);
    data = nullptr;
    std::string name;
    // A check window that has gone answers with an error, which the
    // driver's handler notes, and no name.
    if (check != None &&
        XGetWindowProperty(host.display, check, x_atom("_NET_WM_NAME"), 0, 64, False, x_atom("UTF8_STRING"), &type,
                           &format, &count, &after, &data) == Success &&
        format == 8 && data != nullptr)
        name.assign(reinterpret_cast<const char *>(data), count);
    if (data != nullptr) XFree(data);
    return name;
}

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
        for (unsigned long k = 0; k < count && !found; ++k)
            found = atoms[k] == wanted;
    }
    if (data != nullptr) XFree(data);
    return found;
}

} // namespace

bool wm_hand_over_tracking(HWND hwnd, FrameTrack kind)
{
    const Shell *shell = shell_of(hwnd);
    Atom moveresize = x_atom("_NET_WM_MOVERESIZE");
    if (shell == nullptr || !window_manager_runs() || !manager_takes(moveresize)) return false;
    const std::string name = manager_name();
    for (std::string_view ignoring : KEYBOARD_TRACKING_IGNORED)
        if (name == ignoring) return false;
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
    taken = false;
    return true;
}

void wm_tracking_grabbed(XWindow xwin)
{
    if (!awaited || awaited->xwin != xwin) return;
    awaited.reset();
    taken = true;
}

bool wm_tracking_awaited() { return awaited.has_value(); }

int wm_tracking_wait_ms()
{
    if (!awaited) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(awaited->asked + ANSWER_TIME - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

HeldInput wm_tracking_settle()
{
    if (taken) {
        taken = false;
        return HeldInput::Dropped;
    }
    if (!awaited) return HeldInput::GoesOn;
    if (Clock::now() - awaited->asked < ANSWER_TIME) return HeldInput::Waits;
    const HandOver unanswered = *awaited;
    awaited.reset();
    if (find_window(unanswered.hwnd) != nullptr) pm_track_frame(unanswered.hwnd, unanswered.kind);
    return HeldInput::GoesOn;
}
