// The connection to the X display, and what every part of the driver reads
// from it: the screen, its root window, visual and colour map, and atoms.
#pragma once

#include "xlib.h"

#include "os2def.h"

struct XHost {
    Display *display = nullptr;
    int screen = 0;
    XWindow root = None;
    Visual *visual = nullptr;
    Colormap colormap = None;
    int depth = 0;
    // The root's size in pixels: the desktop's size.
    LONG root_cx = 0;
    LONG root_cy = 0;
};

// Only valid between x_host_open and x_host_close.
const XHost &x_host();
Display *x_display();
// False, with the reason on stderr, when no display can be opened.
bool x_host_open();
// Closes the display and releases fontconfig: every Xft font and drawing
// must be gone by then.
void x_host_close();

// The atom of a name, interned once.
Atom x_atom(const char *name);

// Desktop coordinates count from the bottom-left corner, y upwards; the
// root's count from the top-left, y downwards. Both are pixels.
POINTL desktop_from_root(int x, int y);
// The root's point of a desktop point (the same mirror the other way).
POINTL root_from_desktop(POINTL desktop);
// The root's y of the top edge of a rectangle that starts at desktop y and
// is cy high; the same mirror gives a rectangle's desktop y from its root top.
int root_top_of(LONG y, LONG cy);

// X errors never end the program: a request on a window that another
// process destroyed meanwhile fails quietly. To learn whether requests
// failed, make them between these two calls; untrap waits for the server's
// answer and tells whether any of them failed.
void x_trap_errors();
bool x_untrap_errors();
