#include "remote_wait.h"

// XUniqueContext draws on the resource manager's quarks; this header
// names no X window type, so xlib.h need not guard it.
#include <X11/Xresource.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "display.h"
#include "remote.h"
#include "remote_wire.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds DEFAULT_TIMEOUT{3000};

ULONG last_serial = 0;
// Sends that wait, by serial, with their reply once it came. Sends nest,
// and the reply of an outer one may come while an inner one waits.
std::unordered_map<ULONG, std::optional<ULONG>> awaited;

// Called by Xlib with the display locked: it must make no request.
Bool is_protocol(Display *, XEvent *event, XPointer atoms)
{
    return is_wire_event(*event, *reinterpret_cast<const WireAtoms *>(atoms)) ? True : False;
}

bool has_arrived(ULONG serial)
{
    auto found = awaited.find(serial);
    return found != awaited.end() && found->second.has_value();
}

} // namespace

milliseconds send_timeout()
{
    const char *text = getenv("PMWIN_SEND_TIMEOUT_MS");
    if (text == nullptr || *text == '\0') return DEFAULT_TIMEOUT;
    char *end = nullptr;
    long ms = strtol(text, &end, 10);
    return *end == '\0' && ms >= 0 ? milliseconds(ms) : DEFAULT_TIMEOUT;
}

XWindow reply_window()
{
    // Kept with the connection, which forgets it when it closes, as the
    // server then destroys the window: the next connection makes its own.
    static const XContext context = XUniqueContext();
    Display *display = x_display();
    XWindow root = x_host().root;
    XPointer kept = nullptr;
    if (XFindContext(display, root, context, &kept) == 0)
        return static_cast<XWindow>(reinterpret_cast<uintptr_t>(kept));
    XSetWindowAttributes attributes{};
    XWindow replies = XCreateWindow(display, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    XSaveContext(display, root, context, reinterpret_cast<XPointer>(static_cast<uintptr_t>(replies)));
    return replies;
}

ULONG fresh_serial() { return ++last_serial; }

std::optional<ULONG> await_reply(ULONG serial)
{
    Display *display = x_display();
    Clock::time_point deadline = Clock::now() + send_timeout();
    awaited.emplace(serial, std::nullopt);
    XFlush(display);
    WireAtoms atoms = wire_atoms();
    for (;;) {
        XEvent event;
        // Serving may nest another send, which waits in here again.
        while (!has_arrived(serial) && XCheckIfEvent(display, &event, is_protocol, reinterpret_cast<XPointer>(&atoms)))
            remote_event(event);
        if (has_arrived(serial)) break;
        auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    std::optional<ULONG> result;
    if (auto found = awaited.find(serial); found != awaited.end()) {
        result = found->second;
        awaited.erase(found);
    }
    return result;
}

bool reply_arrived(ULONG serial, ULONG result)
{
    auto found = awaited.find(serial);
    if (found == awaited.end()) return false;
    found->second = result;
    return true;
}
