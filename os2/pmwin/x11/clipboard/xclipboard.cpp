/*
 * Links the core's clipboard text with the CLIPBOARD selection in both directions through one
 * small window. Publishing keeps a copy of the text and claims the selection; clipboard_event then
 * answers requests until a SelectionClear ends the offer. Fetching asks the holder to convert its
 * text and blocks until the answer or a timeout, but not while this process is the holder, which
 * would leave it waiting for itself.
 */
#include "xclipboard.h"

#include <poll.h>

#include <chrono>

#include "display.h"
#include "selection_reply.h"

namespace {

// How long a paste waits for the program that holds the clipboard.
constexpr auto FETCH_WAIT = std::chrono::seconds(1);

// None until first needed. clipboard_close sets it back, as a window's id means nothing on a later
// connection.
XWindow owner_window = None;
std::string offered;
bool offering = false;

// The window is not mapped here; it exists to own the selection and to receive converted data.
XWindow clipboard_window()
{
    if (owner_window == None) {
        XSetWindowAttributes attributes{};
        owner_window =
            XCreateWindow(x_display(), x_host().root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    }
    return owner_window;
}

// The program's texts are single bytes: what is not ASCII becomes '?'.
std::string from_utf8(const unsigned char *data, unsigned long size)
{
    std::string text;
    // Continuation bytes add nothing, so a character of several bytes gives a single '?': C3 A9
    // becomes one.
    for (unsigned long k = 0; k < size; ++k) {
        unsigned char c = data[k];
        if (c < 0x80)
            text += static_cast<char>(c);
        else if ((c & 0xC0) != 0x80)
            text += '?';
    }
    return text;
}

// Waits for the answer to a conversion; false when none came in time or
// the holder refused.
bool wait_for_conversion(Atom target, std::string &text)
{
    Display *display = x_display();
    XWindow window = clipboard_window();
    Atom property = x_atom("_PMWIN_CLIPBOARD");
    XConvertSelection(display, x_atom("CLIPBOARD"), target, property, window, CurrentTime);
    XFlush(display);
    auto deadline = std::chrono::steady_clock::now() + FETCH_WAIT;
    XEvent event;
    // Takes only this window's SelectionNotify from the queue and leaves other events for the main
    // loop.
    while (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
        // The time left is worked out anew each round, so other events that wake poll cannot
        // stretch the wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    if (event.xselection.property == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // The length counts units of 32 bits, so up to 4 MiB is read. True deletes the property once
    // it is read to its end.
    bool read = XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                                   &after, &data) == Success &&
                format == 8;
    if (read) text = from_utf8(data, count);
    if (data != nullptr) XFree(data);
    return read;
}

void answer_request(const XSelectionRequestEvent &request)
{
    Display *display = x_display();
    XSelectionEvent reply = selection_reply(request);
    Atom utf8 = x_atom("UTF8_STRING");
    if (request.target == x_atom("TARGETS")) {
        Atom targets[] = {x_atom("TARGETS"), utf8, XA_STRING, x_atom("TEXT")};
        XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(targets), 4);
    } else if (request.target == utf8 || request.target == XA_STRING || request.target == x_atom("TEXT")) {
        std::string ascii = from_utf8(reinterpret_cast<const unsigned char *>(offered.data()), offered.size());
        // TEXT leaves the encoding to the holder, so the answer names the type really sent.
        Atom type = request.target == x_atom("TEXT") ? XA_STRING : request.target;
        XChangeProperty(display, request.requestor, reply.property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(ascii.data()), static_cast<int>(ascii.size()));
    } else {
        // A refusal is sent too, since the requestor is waiting for an answer.
        reply.property = None;
    }
    XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent *>(&reply));
}

} // namespace

bool x11_clipboard_fetch(std::string &text)
{
    // While this program holds the clipboard, the core's own text is it.
    if (offering) return false;
    if (XGetSelectionOwner(x_display(), x_atom("CLIPBOARD")) == None) return false;
    // STRING is tried only after UTF8_STRING failed, so a silent holder can cost two waits.
    return wait_for_conversion(x_atom("UTF8_STRING"), text) || wait_for_conversion(XA_STRING, text);
}

void x11_clipboard_publish(const std::string &text)
{
    offered = text;
    XSetSelectionOwner(x_display(), x_atom("CLIPBOARD"), clipboard_window(), CurrentTime);
    // XSetSelectionOwner does not report whether the claim succeeded, so the server is asked who
    // holds the selection now.
    offering = XGetSelectionOwner(x_display(), x_atom("CLIPBOARD")) == clipboard_window();
}

void clipboard_event(XEvent &event)
{
    if (event.type == SelectionRequest && offering)
        answer_request(event.xselectionrequest);
    else if (event.type == SelectionClear)
        offering = false;
}

void clipboard_close()
{
    owner_window = None;
    offered.clear();
    offering = false;
}
