/*
 * Passes messages to a program's windows as X client messages over a connection of its own. A post
 * is sent and forgotten; a send also carries a serial number and the id of a hidden window, then
 * polls that window until a reply with the same serial comes or the time runs out.
 */
#include "wire_client.h"

#include <X11/Xlib.h>

#include <thread>

namespace {

// A window of the program that goes while the test talks to it must not
// end the test.
int ignore_errors(Display *, XErrorEvent *) { return 0; }

void send_client_message(Display *display, XWindowId to, const char *type, const unsigned long (&values)[5])
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = to;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    for (int k = 0; k < 5; ++k)
        event.xclient.data.l[k] = static_cast<long>(values[k]);
    // With no event mask the event goes to the client that created the window, whatever events it
    // selected.
    XSendEvent(display, to, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace

WireClient::WireClient(const std::string &display)
{
    if (display.empty()) return;
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) return;
    // Xlib keeps one error handler per process, so this covers its other connections too.
    XSetErrorHandler(ignore_errors);
    XSetWindowAttributes attributes{};
    reply_window_ = XCreateWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                  0, &attributes);
    XSync(display_, False);
}

WireClient::~WireClient()
{
    if (display_ != nullptr) XCloseDisplay(display_);
}

void WireClient::post(XWindowId to, unsigned msg, unsigned long mp1, unsigned long mp2)
{
    send_client_message(display_, to, "_PMWIN_POST", {msg, mp1, mp2, 0, 0});
}

std::optional<unsigned long> WireClient::send(XWindowId to, unsigned msg, unsigned long mp1, unsigned long mp2,
                                              std::chrono::milliseconds limit)
{
    const unsigned long serial = ++serial_;
    send_client_message(display_, to, "_PMWIN_SEND", {serial, reply_window_, msg, mp1, mp2});
    const Atom reply = XInternAtom(display_, "_PMWIN_REPLY", False);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Replies with another serial, such as a late one to a send that timed out, are taken off the
    // queue and dropped.
    while (std::chrono::steady_clock::now() < deadline) {
        XEvent event{};
        while (XCheckTypedWindowEvent(display_, reply_window_, ClientMessage, &event)) {
            const XClientMessageEvent &c = event.xclient;
            if (c.message_type == reply && static_cast<unsigned long>(c.data.l[0]) == serial)
                return static_cast<unsigned long>(c.data.l[1]) & 0xFFFFFFFFul;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}
