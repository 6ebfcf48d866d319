/*
 * Plays the target side of a drag and drop with two X connections: one owns the visible window,
 * the other the proxy to which that window's properties direct the source. The thread reads the
 * proxy's connection, records each client message, answers positions with a status and, on a drop,
 * fetches the text before it reports the end. The test's thread reads the results under lock_. The
 * visible window's connection is left to the test's thread, so events that arrive there can be
 * counted.
 */
#include "xdnd_peer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

constexpr long VERSION = 5;

Atom atom(Display *d, const char *name) { return XInternAtom(d, name, False); }

void send_to(Display *d, Window to, Atom type, const long (&values)[5])
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = to;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int k = 0; k < 5; ++k)
        event.xclient.data.l[k] = values[k];
    XSendEvent(d, to, False, NoEventMask, &event);
    XFlush(d);
}

// Asks the source for the dropped text and waits for it on the proxy.
std::optional<std::string> fetch_text(Display *d, Window requestor, Time time)
{
    Atom property = atom(d, "XDND_PEER_DATA");
    XConvertSelection(d, atom(d, "XdndSelection"), atom(d, "text/plain"), property, requestor, time);
    XFlush(d);
    XEvent event;
    for (int tries = 0; tries < 1000; ++tries) {
        // Takes only the SelectionNotify from the queue and leaves other events for serve. Up to
        // 1000 waits of 10 ms each make a limit of about 10 seconds.
        if (XCheckTypedWindowEvent(d, requestor, SelectionNotify, &event)) break;
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, 10);
    }
    if (event.type != SelectionNotify || event.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<std::string> text;
    // The length counts units of four bytes, so at most 262144 bytes are read. True deletes the
    // property once it has been read to its end.
    if (XGetWindowProperty(d, requestor, property, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        format == 8)
        text = std::string(reinterpret_cast<char *>(data), count);
    if (data != nullptr) XFree(data);
    return text;
}

} // namespace

XdndPeer::XdndPeer(const std::string &display, const RootRect &place, bool accepts) : accepts_(accepts)
{
    window_display_ = XOpenDisplay(display.c_str());
    proxy_display_ = XOpenDisplay(display.c_str());
    // Without both connections window_ stays NO_WINDOW, so ready is false and no thread starts.
    if (window_display_ == nullptr || proxy_display_ == nullptr) return;
    Display *w = window_display_, *p = proxy_display_;
    Window shown = XCreateSimpleWindow(w, DefaultRootWindow(w), place.x, place.y, place.cx, place.cy, 0, 0, 0);
    proxy_ = XCreateSimpleWindow(p, DefaultRootWindow(p), 0, 0, 1, 1, 0, 0, 0);
    long version = VERSION;
    XChangeProperty(w, shown, atom(w, "XdndAware"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&version), 1);
    Window proxy = proxy_;
    XChangeProperty(w, shown, atom(w, "XdndProxy"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&proxy), 1);
    // The proxy names itself in the same property, which lets a source tell a live proxy from a
    // stale window id.
    XChangeProperty(p, proxy, atom(p, "XdndProxy"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&proxy), 1);
    // The proxy is made on another connection, whose requests have no fixed order with those of w.
    // This makes sure it exists before the window that points to it is mapped.
    XSync(p, False);
    XMapWindow(w, shown);
    XSync(w, False);
    // Set before the thread starts, because on_message reads it without the lock.
    window_ = shown;
    thread_ = std::thread([this] { serve(); });
}

XdndPeer::~XdndPeer()
{
    stop_ = true;
    // The thread uses the proxy's connection until it ends, so the join must come before the
    // connections are closed. An idle thread sees stop_ within about 20 ms.
    if (thread_.joinable()) thread_.join();
    if (proxy_display_ != nullptr) XCloseDisplay(proxy_display_);
    if (window_display_ != nullptr) XCloseDisplay(window_display_);
}

void XdndPeer::serve()
{
    Display *p = proxy_display_;
    while (!stop_) {
        // Events that Xlib has already read from the socket would not wake poll, so the queue is
        // emptied before each wait.
        while (XPending(p) > 0) {
            XEvent event;
            XNextEvent(p, &event);
            if (event.type == ClientMessage) on_message(&event);
        }
        pollfd fd{ConnectionNumber(p), POLLIN, 0};
        poll(&fd, 1, 20);
    }
}

void XdndPeer::on_message(const void *any)
{
    const XClientMessageEvent &m = static_cast<const XEvent *>(any)->xclient;
    Display *p = proxy_display_;
    char *name = XGetAtomName(p, m.message_type);
    std::string type = name != nullptr ? name : "";
    if (name != nullptr) XFree(name);
    {
        std::lock_guard guard(lock_);
        // The window field names the target even when the proxy takes it.
        messages_.push_back(m.window == window_ ? type : type + " for another window");
    }
    auto source = static_cast<Window>(m.data.l[0]);
    if (type == "XdndPosition") {
        long accepted = accepts_ ? 1 : 0;
        long action = accepts_ ? static_cast<long>(atom(p, "XdndActionCopy")) : None;
        // The zeros give an empty rectangle, so the source has no area in which it may stop
        // sending positions. A refusal carries 0 and no action.
        send_to(p, source, atom(p, "XdndStatus"), {static_cast<long>(window_), accepted, 0, 0, action});
    } else if (type == "XdndDrop") {
        // The fetch can take seconds, so it runs without the lock and the test can still read
        // messages meanwhile.
        std::optional<std::string> text = fetch_text(p, proxy_, static_cast<Time>(m.data.l[2]));
        {
            std::lock_guard guard(lock_);
            dropped_ = text;
        }
        // Sent after the text is stored, so that a test that sees the source finish also finds the
        // result in dropped.
        send_to(p, source, atom(p, "XdndFinished"),
                {static_cast<long>(window_), text ? 1 : 0, static_cast<long>(atom(p, "XdndActionCopy")), 0, 0});
    }
}

std::vector<std::string> XdndPeer::messages() const
{
    std::lock_guard guard(lock_);
    return messages_;
}

int XdndPeer::messages_at_window() const
{
    std::lock_guard guard(lock_);
    // Nothing takes events off this queue, so they add up over the peer's life. The window selects
    // no events, so its own mapping or exposure is not counted.
    return XPending(window_display_);
}

std::optional<std::string> XdndPeer::dropped() const
{
    std::lock_guard guard(lock_);
    return dropped_;
}
