/*
 * Plays either side of an X selection transfer on a connection of its own. offer() takes CLIPBOARD
 * and hands the connection to a thread running serve(), which answers requests until another
 * client takes the selection or the destructor sets stop_. fetch() asks the current owner and
 * waits on the caller's thread. The two never use the connection at once: after a successful
 * offer() both refuse, even when serve() has ended, since its thread stays joinable until the
 * destructor joins it.
 */
#include "clipboard_peer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

namespace {

constexpr auto ANSWER_LIMIT = std::chrono::seconds(5);

Atom atom(Display *display, const char *name) { return XInternAtom(display, name, False); }

} // namespace

ClipboardPeer::ClipboardPeer(const std::string &display)
{
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
}

ClipboardPeer::~ClipboardPeer()
{
    stop_ = true;
    // The join comes before XCloseDisplay because serve() uses the connection until it sees stop_,
    // which an idle loop checks about every 20 ms.
    if (server_.joinable()) server_.join();
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool ClipboardPeer::offer(const std::string &text)
{
    if (display_ == nullptr || server_.joinable()) return false;
    text_ = text;
    Atom clipboard = atom(display_, "CLIPBOARD");
    XSetSelectionOwner(display_, clipboard, window_, CurrentTime);
    // XSetSelectionOwner reports no refusal, so the server is asked who owns the selection now.
    if (XGetSelectionOwner(display_, clipboard) != window_) return false;
    // Set before the thread starts, or serve() could find it false and return at once.
    offering_ = true;
    server_ = std::thread([this] { serve(); });
    return true;
}

void ClipboardPeer::serve()
{
    Atom utf8 = atom(display_, "UTF8_STRING"), targets = atom(display_, "TARGETS");
    while (!stop_ && offering_) {
        // Polls only when Xlib's queue is empty: events already read into it would not make the
        // socket readable again.
        if (XPending(display_) == 0) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionClear) {
            offering_ = false;
            continue;
        }
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        if (request.target == targets) {
            Atom offered[] = {targets, utf8, XA_STRING};
            // Format 32 data is passed to Xlib as an array of longs, which Atom matches.
            XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(offered), 3);
        } else if (request.target == utf8 || request.target == XA_STRING) {
            XChangeProperty(display_, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(text_.data()), static_cast<int>(text_.size()));
        } else {
            // None tells the requestor that the conversion was refused; fetch() checks for the
            // same answer.
            reply.property = None;
        }
        // Sent after the property is written, since the requestor reads it on this event.
        XSendEvent(display_, request.requestor, False, 0, reinterpret_cast<XEvent *>(&reply));
        XFlush(display_);
    }
}

std::optional<std::string> ClipboardPeer::fetch()
{
    if (display_ == nullptr || server_.joinable()) return std::nullopt;
    Atom property = atom(display_, "CLIPBOARD_PEER");
    XConvertSelection(display_, atom(display_, "CLIPBOARD"), atom(display_, "UTF8_STRING"), property, window_,
                      CurrentTime);
    XFlush(display_);
    auto limit = std::chrono::steady_clock::now() + ANSWER_LIMIT;
    XEvent event;
    while (!XCheckTypedWindowEvent(display_, window_, SelectionNotify, &event)) {
        if (std::chrono::steady_clock::now() > limit) return std::nullopt;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, 20);
    }
    if (event.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<std::string> text;
    // The length counts 32-bit units, so 1 << 16 asks for up to 262144 bytes.
    if (XGetWindowProperty(display_, window_, property, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        format == 8)
        text = std::string(reinterpret_cast<char *>(data), count);
    if (data != nullptr) XFree(data);
    return text;
}
