// A window's icon: what the window manager and the task bar show, and the
// minimised view that the driver shows itself where no window manager runs.
#pragma once

#include "xlib.h"

#include "pmwin.h"
#include "window.h"

struct SIZEL {
    LONG cx;
    LONG cy;
};

// The window's icon for the window manager and task bar (_NET_WM_ICON as
// ARGB, and WM_HINTS), from the pointer's picture; NULLHANDLE removes it.
void set_shell_icon(XWindow xwin, HPOINTER hptr);
// A minimised frame shown by the driver itself where no window manager runs: the
// view's size, and painting it (the icon picture with the title under it).
SIZEL minimized_view_size();
void paint_minimized(const Window &frame);
// Frees the icon pictures made on the display.
void icons_close();
