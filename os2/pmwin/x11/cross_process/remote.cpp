#include "remote.h"

#include <unistd.h>

#include "display.h"
#include "handles.h"
#include "pmwin.h"
#include "remote_allowed.h"
#include "remote_hung.h"
#include "remote_marks.h"
#include "remote_wait.h"
#include "remote_wire.h"

namespace {

// The drag-and-drop query and drop, which the bridge carries to a program
// that takes desktop drops.
constexpr USHORT DRAG_QUERY = WM_USER;
constexpr USHORT DRAG_DROP = WM_USER + 1;

// Until the shells and the driver set theirs: nothing to place, and no
// window off the layer takes a drag.
void place_nothing() {}
void (*place_own_windows)() = place_nothing;
ForeignDragBridge drag_bridge{
    [](XWindow) { return false; },
    [](XWindow) -> ULONG { return 0; },
    [](XWindow, ULONG) { return false; },
    [](XWindow) {},
};

// An incoming message is for a window of this process only while the core
// still has it; one that went answers 0.
bool is_own_window(HWND hwnd) { return WinIsWindow(NULLHANDLE, hwnd) != FALSE; }

// Whether a message from another process is carried out: only one of the
// messages that may cross, to a window the core still has.
bool is_served(const WireMessage &in) { return remote_allowed(in.msg) && is_own_window(handle_of_xid(in.to)); }

void serve_send(const WireMessage &in)
{
    ULONG result = 0;
    if (is_served(in))
        result = LONGFROMMR(WinSendMsg(handle_of_xid(in.to), in.msg, MPFROMLONG(in.mp1), MPFROMLONG(in.mp2)));
    WireMessage reply;
    reply.kind = WireKind::Reply;
    reply.to = in.reply_to;
    reply.serial = in.serial;
    reply.result = result;
    // A sender that went meanwhile makes an error that nobody waits for.
    wire_write(reply);
    XFlush(x_display());
}

void serve_post(const WireMessage &in)
{
    if (is_served(in)) WinPostMsg(handle_of_xid(in.to), in.msg, MPFROMLONG(in.mp1), MPFROMLONG(in.mp2));
}

// Hands a message to a window of a program on the layer: false when the
// window went meanwhile, which shows in the server's errors.
bool deliver(const WireMessage &out)
{
    x_trap_errors();
    wire_write(out);
    return !x_untrap_errors();
}

} // namespace

void remote_set_place_own_windows(void (*place)()) { place_own_windows = place; }

void remote_set_drag_bridge(const ForeignDragBridge &bridge) { drag_bridge = bridge; }

bool remote_event(XEvent &event)
{
    std::optional<WireMessage> in = wire_read(event);
    if (!in) return false;
    switch (in->kind) {
    case WireKind::Send:
        serve_send(*in);
        break;
    case WireKind::Post:
        serve_post(*in);
        break;
    case WireKind::Reply:
        if (!reply_arrived(in->serial, in->result)) late_reply_arrived(in->serial);
        break;
    }
    return true;
}

HWND remote_window_at(POINTL desktopPoint)
{
    // This process's own windows take their places first, so that the
    // server answers by the core's tree as it is now.
    place_own_windows();
    const XHost &host = x_host();
    POINTL at_root = root_from_desktop(desktopPoint);
    auto x = static_cast<int>(at_root.x), y = static_cast<int>(at_root.y);
    // Down from the root to the innermost mapped window under the point.
    XWindow at = host.root;
    for (;;) {
        int child_x = 0, child_y = 0;
        XWindow child = None;
        // A window that goes on the way fails the request.
        if (!XTranslateCoordinates(host.display, host.root, at, x, y, &child_x, &child_y, &child)) return NULLHANDLE;
        if (child == None) break;
        at = child;
    }
    if (at == host.root) {
        drag_bridge.pointer_over(None);
        return HWND_DESKTOP;
    }
    // A shell is covered by its top-level window's own X window, so one
    // found bare is being made or unmade: nothing can be told of it.
    Mark mark = read_mark(at);
    if (mark.kind == MarkKind::Shell || mark.kind == MarkKind::Gone) return NULLHANDLE;
    drag_bridge.pointer_over(mark.kind == MarkKind::Foreign ? at : None);
    return handle_of_xid(at);
}

MRESULT remote_send(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (!is_x_handle(hwnd)) return nullptr;
    XWindow xid = xid_of_handle(hwnd);
    Mark mark = read_mark(xid);
    if (mark.kind == MarkKind::Foreign && msg == DRAG_QUERY) return MRFROMLONG(drag_bridge.query(xid));
    if (!on_layer(mark) || is_hung(mark.pid)) return nullptr;
    WireMessage out;
    out.kind = WireKind::Send;
    out.to = xid;
    out.serial = fresh_serial();
    out.reply_to = reply_window();
    out.msg = msg;
    out.mp1 = LONGFROMMP(mp1);
    out.mp2 = LONGFROMMP(mp2);
    if (!deliver(out)) return nullptr;
    std::optional<ULONG> reply = await_reply(out.serial);
    if (!reply) note_unanswered(mark.pid, out.serial);
    return MRFROMLONG(reply.value_or(0));
}

BOOL remote_post(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (!is_x_handle(hwnd)) return FALSE;
    XWindow xid = xid_of_handle(hwnd);
    Mark mark = read_mark(xid);
    if (mark.kind == MarkKind::Foreign && msg == DRAG_DROP)
        return drag_bridge.drop(xid, LONGFROMMP(mp1)) ? TRUE : FALSE;
    if (!on_layer(mark)) return FALSE;
    WireMessage out;
    out.kind = WireKind::Post;
    out.to = xid;
    out.msg = msg;
    out.mp1 = LONGFROMMP(mp1);
    out.mp2 = LONGFROMMP(mp2);
    if (!deliver(out)) return FALSE;
    XFlush(x_display());
    return TRUE;
}

HWND remote_parent(HWND hwnd)
{
    if (!is_x_handle(hwnd)) return NULLHANDLE;
    Display *display = x_display();
    XWindow root = None, parent = None;
    XWindow *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, xid_of_handle(hwnd), &root, &parent, &children, &count)) return NULLHANDLE;
    if (children != nullptr) XFree(children);
    if (parent == None) return NULLHANDLE;
    if (parent == x_host().root) return HWND_DESKTOP;
    // A top-level window's X window lies in its shell.
    Mark mark = read_mark(parent);
    if (mark.kind == MarkKind::Gone) return NULLHANDLE;
    return mark.kind == MarkKind::Shell ? HWND_DESKTOP : handle_of_xid(parent);
}

BOOL remote_process(HWND hwnd, PPID ppid, PTID ptid)
{
    if (!is_x_handle(hwnd)) return FALSE;
    XWindow xid = xid_of_handle(hwnd);
    Mark mark = read_mark(xid);
    // The bridge receives drops for a program that takes desktop drops, so
    // a segment for it is given to this process.
    if (mark.kind == MarkKind::Foreign && drag_bridge.takes_drops(xid))
        mark.pid = static_cast<PID>(getpid());
    else if (!on_layer(mark))
        return FALSE;
    // A program on the layer runs its windows on one thread.
    if (ppid != nullptr) *ppid = mark.pid;
    if (ptid != nullptr) *ptid = 1;
    return TRUE;
}
