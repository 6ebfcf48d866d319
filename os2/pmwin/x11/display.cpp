#include "display.h"

#include <cstdio>
#include <string>
#include <unordered_map>

namespace {

XHost host;
std::unordered_map<std::string, Atom> atoms;

// Errors come back long after their request; while trapped they are noted,
// otherwise they are only counted out of the way.
bool trapping = false;
bool trapped_error = false;

int note_error(Display *, XErrorEvent *)
{
    if (trapping) trapped_error = true;
    return 0;
}

} // namespace

const XHost &x_host() { return host; }

Display *x_display() { return host.display; }

bool x_host_open()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char *name = XDisplayName(nullptr);
        fprintf(stderr, "pmwin: cannot open the X display \"%s\"\n", name != nullptr ? name : "");
        return false;
    }
    XSetErrorHandler(note_error);
    host.display = display;
    host.screen = DefaultScreen(display);
    host.root = RootWindow(display, host.screen);
    host.visual = DefaultVisual(display, host.screen);
    host.colormap = DefaultColormap(display, host.screen);
    host.depth = DefaultDepth(display, host.screen);
    host.root_cx = DisplayWidth(display, host.screen);
    host.root_cy = DisplayHeight(display, host.screen);
    return true;
}

void x_host_close()
{
    if (host.display != nullptr) XCloseDisplay(host.display);
    // Xft lets go of its fonts and patterns with the display; fontconfig's
    // configuration goes after them, so that the driver leaves nothing
    // behind. A later open loads it again.
    FcFini();
    host = XHost{};
    atoms.clear();
}

Atom x_atom(const char *name)
{
    auto found = atoms.find(name);
    if (found != atoms.end()) return found->second;
    Atom atom = XInternAtom(host.display, name, False);
    atoms.emplace(name, atom);
    return atom;
}

POINTL desktop_from_root(int x, int y) { return POINTL{x, host.root_cy - 1 - y}; }

POINTL root_from_desktop(POINTL desktop) { return POINTL{desktop.x, host.root_cy - 1 - desktop.y}; }

int root_top_of(LONG y, LONG cy) { return static_cast<int>(host.root_cy - y - cy); }

void x_trap_errors()
{
    XSync(host.display, False);
    trapping = true;
    trapped_error = false;
}

bool x_untrap_errors()
{
    XSync(host.display, False);
    trapping = false;
    return trapped_error;
}
