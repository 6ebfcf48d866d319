// Every top-level window of the core lives in a shell: an X window of its
// own size on the root, with a back buffer that painting draws into and
// that is copied to the screen at the display's pace. Inside the shell each
// window of the core has an input-only X window at its place, so that the
// window under a point can be found on the display.
#pragma once

#include "xlib.h"

#include "window.h"

struct Shell {
    HWND hwnd = NULLHANDLE;  // the top-level window it holds
    XWindow xwin = None;     // the shell's own X window
    Pixmap buffer = None;    // back buffer, the shell's size
    XftDraw *draw = nullptr; // Xft drawing on the back buffer
    GC gc = nullptr;         // plain drawing on the back buffer
    LONG cx = 0, cy = 0;     // the back buffer's size
    bool damaged = false;    // the back buffer holds what the screen does not show yet
};

// nullptr when hwnd is no top-level window with a shell.
Shell *shell_of(HWND hwnd);
// The shell of the top-level window that hwnd lies in.
Shell *shell_holding(HWND hwnd);
// The shell whose X window is xwin.
Shell *shell_by_xwin(XWindow xwin);
// Where hwnd's own origin (its lower-left corner) lies in its shell, in
// the core's coordinates (y upwards from the shell's bottom edge).
POINTL origin_in_shell(HWND hwnd);
