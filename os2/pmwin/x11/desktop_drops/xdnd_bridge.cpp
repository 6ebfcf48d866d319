#include "xdnd_bridge.h"

#include <poll.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "display.h"
#include "dropped_file.h"
#include "file_uri.h"
#include "remote.h"
#include "remote_wait.h"
#include "remote_wire.h"
#include "selection_reply.h"
#include "xdnd_target.h"

namespace {

using Clock = std::chrono::steady_clock;

// The protocol's names, interned before Xlib may ask a predicate (which
// must not make requests) about an event.
struct XdndAtoms {
    Atom enter, position, status, leave, drop, finished, selection, action_copy;
    Atom uri_list, plain, targets;
};

// Looked up once per display, not at each message; forgotten when the
// display closes.
std::optional<XdndAtoms> interned;

const XdndAtoms &xdnd_atoms()
{
    if (!interned)
        interned = XdndAtoms{x_atom("XdndEnter"),     x_atom("XdndPosition"),   x_atom("XdndStatus"),
                             x_atom("XdndLeave"),     x_atom("XdndDrop"),       x_atom("XdndFinished"),
                             x_atom("XdndSelection"), x_atom("XdndActionCopy"), x_atom("text/uri-list"),
                             x_atom("text/plain"),    x_atom("TARGETS")};
    return *interned;
}

// The target the drag is over, entered.
XdndTarget entered;
// Its answer to the last position: the answer itself once it came.
bool status_came = false;
bool accepted = false;
// Targets that missed an answer: they answer 0 at once until a late one
// comes.
std::set<XWindow> hung;
bool capture_held = false;

// The file of the last drop, offered until its target finishes or the
// deadline passes.
XWindow dropped_on = None;
std::string dropped_path;
Clock::time_point drop_deadline;

void send_message(const XdndTarget &target, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    XClientMessageEvent &c = event.xclient;
    c.type = ClientMessage;
    c.window = target.window;
    c.message_type = type;
    c.format = 32;
    c.data.l[0] = static_cast<long>(reply_window());
    c.data.l[1] = l1;
    c.data.l[2] = l2;
    c.data.l[3] = l3;
    c.data.l[4] = l4;
    // A target that went meanwhile makes an error that nobody waits for.
    XSendEvent(x_display(), target.deliver, False, NoEventMask, &event);
    XFlush(x_display());
}

void leave()
{
    if (entered.window == None) return;
    send_message(entered, xdnd_atoms().leave, 0, 0, 0, 0);
    entered = XdndTarget{};
}

void forget_drop()
{
    dropped_on = None;
    dropped_path.clear();
}

void enter(const XdndTarget &target)
{
    // A new drag ends the offer of the last drop's file, so that no target
    // of this one is handed that file.
    forget_drop();
    const XdndAtoms &atoms = xdnd_atoms();
    // The data is this process's to give from the enter on.
    XSetSelectionOwner(x_display(), atoms.selection, reply_window(), CurrentTime);
    // Two types, so they travel in the message itself.
    send_message(target, atoms.enter, target.version << 24, static_cast<long>(atoms.uri_list),
                 static_cast<long>(atoms.plain), None);
    entered = target;
}

struct WaitAtoms {
    WireAtoms wire;
    XdndAtoms xdnd;
};

// Called by Xlib with the display locked: it must make no request.
Bool is_served_while_waiting(Display *, XEvent *event, XPointer data)
{
    const auto &atoms = *reinterpret_cast<const WaitAtoms *>(data);
    if (event->type == SelectionRequest) return event->xselectionrequest.selection == atoms.xdnd.selection;
    if (event->type != ClientMessage) return False;
    Atom type = event->xclient.message_type;
    return is_wire_event(*event, atoms.wire) || type == atoms.xdnd.status || type == atoms.xdnd.finished;
}

// Waits for the entered target's answer to a position; meanwhile sends
// from the layer are served and the target may ask for the data.
void await_status()
{
    Display *display = x_display();
    WaitAtoms atoms{wire_atoms(), xdnd_atoms()};
    Clock::time_point deadline = Clock::now() + send_timeout();
    status_came = false;
    for (;;) {
        XEvent event;
        while (!status_came &&
               XCheckIfEvent(display, &event, is_served_while_waiting, reinterpret_cast<XPointer>(&atoms))) {
            if (!xdnd_event(event)) remote_event(event);
        }
        if (status_came || entered.window == None) return;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

void status_arrived(const XClientMessageEvent &event)
{
    auto from = static_cast<XWindow>(event.data.l[0]);
    // A late answer: the target lives again.
    hung.erase(from);
    if (from != entered.window) return;
    status_came = true;
    accepted = (event.data.l[1] & 1) != 0;
}

void finished_arrived(const XClientMessageEvent &event)
{
    if (static_cast<XWindow>(event.data.l[0]) == dropped_on) forget_drop();
}

bool offering_file() { return dropped_on != None && Clock::now() < drop_deadline; }

void answer_request(const XSelectionRequestEvent &request)
{
    Display *display = x_display();
    const XdndAtoms &atoms = xdnd_atoms();
    XSelectionEvent reply = selection_reply(request);
    std::string text;
    if (!offering_file()) {
        reply.property = None;
    } else if (request.target == atoms.targets) {
        Atom offered[] = {atoms.targets, atoms.uri_list, atoms.plain};
        XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(offered), 3);
    } else if (request.target == atoms.uri_list || request.target == atoms.plain) {
        text = request.target == atoms.uri_list ? file_uri(dropped_path) + "\r\n" : dropped_path;
        XChangeProperty(display, request.requestor, reply.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text.data()), static_cast<int>(text.size()));
    } else {
        reply.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&reply));
    XFlush(display);
}

} // namespace

bool xdnd_takes_drops(XWindow under) { return find_xdnd_target(under).window != None; }

ULONG xdnd_query(XWindow under)
{
    XdndTarget target = find_xdnd_target(under);
    if (target.window != entered.window) leave();
    if (target.window == None || hung.count(target.window) != 0) return 0;
    if (entered.window == None) enter(target);
    Display *display = x_display();
    XWindow root = None, child = None;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(display, x_host().root, &root, &child, &x, &y, &wx, &wy, &mask);
    const XdndAtoms &atoms = xdnd_atoms();
    send_message(entered, atoms.position, 0, static_cast<long>(x) << 16 | (y & 0xFFFF), CurrentTime,
                 static_cast<long>(atoms.action_copy));
    accepted = false;
    await_status();
    if (!status_came) {
        hung.insert(target.window);
        return 0;
    }
    return accepted ? 1 : 0;
}

bool xdnd_drop(XWindow under, ULONG farptr)
{
    // Only a window that takes drops was named as this process's, so only
    // for one was a segment given.
    XdndTarget target = find_xdnd_target(under);
    if (target.window == None) return false;
    std::string path;
    bool taken = take_dropped_file(farptr, path);
    if (!taken || target.window != entered.window || !status_came || !accepted) {
        leave();
        return false;
    }
    dropped_on = entered.window;
    dropped_path = path;
    drop_deadline = Clock::now() + send_timeout();
    send_message(entered, xdnd_atoms().drop, 0, CurrentTime, 0, 0);
    // After the drop the target is no longer entered: no leave follows.
    entered = XdndTarget{};
    return true;
}

void xdnd_pointer_over(XWindow under)
{
    if (entered.window == None) return;
    if (under == None || find_xdnd_target(under).window != entered.window) leave();
}

void xdnd_capture_changed(bool held) { capture_held = held; }

void xdnd_idle()
{
    if (!capture_held) leave();
    if (dropped_on != None && !offering_file()) forget_drop();
}

bool xdnd_event(XEvent &event)
{
    const XdndAtoms &atoms = xdnd_atoms();
    switch (event.type) {
    case ClientMessage:
        if (event.xclient.message_type == atoms.status)
            status_arrived(event.xclient);
        else if (event.xclient.message_type == atoms.finished)
            finished_arrived(event.xclient);
        else
            return false;
        return true;
    case SelectionRequest:
        if (event.xselectionrequest.selection != atoms.selection) return false;
        answer_request(event.xselectionrequest);
        return true;
    case SelectionClear:
        return event.xselectionclear.selection == atoms.selection;
    default:
        return false;
    }
}

void xdnd_close()
{
    entered = XdndTarget{};
    status_came = accepted = capture_held = false;
    hung.clear();
    forget_drop();
    interned.reset();
}
