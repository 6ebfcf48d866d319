/*
 * Looks at the display through a connection separate from the program's, using plain Xlib
 * requests. Windows are found by walking the tree from the root and matching title, owning process
 * and map state; places and points are translated between window and root coordinates by the
 * server. The program may destroy a window between two requests, so failed replies become empty
 * results, which works because the constructor replaces Xlib's fatal error handler. Apart from
 * connected and display, the methods need an open connection.
 */
#include "x_client.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fontconfig/fontconfig.h>

namespace {

// The program's windows come and go while the test looks at them; a
// request on a window that just went must not end the test.
int ignore_errors(Display *, XErrorEvent *) { return 0; }

} // namespace

std::string describe(const RootRect &rect)
{
    return std::to_string(rect.cx) + "x" + std::to_string(rect.cy) + "+" + std::to_string(rect.x) + "+" +
           std::to_string(rect.y);
}

XClient::XClient(const std::string &display)
{
    // An empty name would mean $DISPLAY, a server that is not the test's.
    if (display.empty()) return;
    display_ = XOpenDisplay(display.c_str());
    // Xlib keeps one error handler for the whole process, so this covers other connections the
    // test opens too.
    XSetErrorHandler(ignore_errors);
}

XClient::~XClient()
{
    if (display_ == nullptr) return;
    XCloseDisplay(display_);
    // The test's own fonts leave fontconfig's configuration behind, which
    // the leak checker would report.
    FcFini();
}

RootRect XClient::root() const
{
    int screen = DefaultScreen(display_);
    return RootRect{0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

std::optional<pid_t> window_owner(Display *display, XWindowId window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<pid_t> pid;
    // One item is asked for. Xlib hands out format 32 data as an array of long, even where long
    // has 64 bits, so the value is read as unsigned long. A property of another type gives a count
    // of 0 and thus no owner.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        count == 1 && format == 32)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data));
    if (data != nullptr) XFree(data);
    return pid;
}

std::optional<pid_t> XClient::owner(XWindowId window) const { return window_owner(display_, window); }

bool XClient::viewable(XWindowId window) const
{
    XWindowAttributes attributes{};
    // IsViewable means that the window and all its ancestors are mapped, so a window inside an
    // unmapped frame does not count.
    return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

XWindowId XClient::top_level(pid_t pid, const std::string &name) const
{
    // A window manager holds each in a frame of its own, a frame perhaps in
    // another.
    std::vector<XWindowId> candidates = children(DefaultRootWindow(display_));
    // The list grows while it is walked, so it is indexed and its size read anew each time; an
    // iterator would not survive the insert. Windows nearer the root are therefore looked at
    // first.
    for (size_t k = 0; k < candidates.size(); ++k) {
        XWindowId window = candidates[k];
        char *title = nullptr;
        if (XFetchName(display_, window, &title) == 0) {
            // Only an untitled window that is not the program's is searched as a possible frame.
            // The program's own untitled windows and all titled ones are not entered, which keeps
            // its controls out of the search.
            if (owner(window) != pid) {
                std::vector<XWindowId> inside = children(window);
                candidates.insert(candidates.end(), inside.begin(), inside.end());
            }
            continue;
        }
        bool named = name == title;
        XFree(title);
        if (named && owner(window) == pid && viewable(window)) return window;
    }
    return NO_WINDOW;
}

XWindowId XClient::parent(XWindowId window) const
{
    ::Window root_window = None, parent = None, *children = nullptr;
    unsigned count = 0;
    // The root's parent is None, which is 0 and so equals NO_WINDOW, the same answer as for a
    // failed request.
    if (XQueryTree(display_, window, &root_window, &parent, &children, &count) == 0) return NO_WINDOW;
    if (children != nullptr) XFree(children);
    return parent;
}

std::vector<XWindowId> XClient::children(XWindowId window) const
{
    ::Window root_window = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &root_window, &parent, &children, &count) == 0) return {};
    std::vector<XWindowId> out(children, children + count);
    if (children != nullptr) XFree(children);
    return out;
}

std::optional<RootRect> XClient::place(XWindowId window) const
{
    ::Window root_window = None, child = None;
    int x = 0, y = 0;
    unsigned cx = 0, cy = 0, border = 0, depth = 0;
    if (XGetGeometry(display_, window, &root_window, &x, &y, &cx, &cy, &border, &depth) == 0) return std::nullopt;
    // XGetGeometry gives a position relative to the parent, so it is overwritten with the window's
    // origin on the root. With no borders, a window at 4,20 in a frame at 100,80 lies at 104,100.
    // The size leaves out the border.
    if (XTranslateCoordinates(display_, window, root_window, 0, 0, &x, &y, &child) == 0) return std::nullopt;
    return RootRect{x, y, static_cast<int>(cx), static_cast<int>(cy)};
}

void XClient::focus_root() const
{
    XSetInputFocus(display_, DefaultRootWindow(display_), RevertToPointerRoot, CurrentTime);
    // The request has no reply to wait for, so without the flush it could stay in Xlib's buffer.
    XFlush(display_);
}

XWindowId XClient::focus() const
{
    ::Window window = None;
    int revert = 0;
    XGetInputFocus(display_, &window, &revert);
    // The X server may also answer 0 (None) or 1 (PointerRoot), which are no windows.
    return window;
}

void XClient::ask_to_close(XWindowId window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

XWindowId XClient::window_at(int x, int y) const
{
    ::Window root_window = DefaultRootWindow(display_);
    ::Window at = root_window;
    for (;;) {
        ::Window child = None;
        int cx = 0, cy = 0;
        // Each pass asks which mapped child of the current window holds the point and goes down
        // into it, until no child does. If a window vanishes on the way, the result is None.
        if (XTranslateCoordinates(display_, root_window, at, x, y, &cx, &cy, &child) == 0) return None;
        if (child == None) return at;
        at = child;
    }
}

bool XClient::input_only(XWindowId window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.c_class == InputOnly;
}
