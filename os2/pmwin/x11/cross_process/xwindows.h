// The input-only X window of every core window. It is made with the
// window's handle, waits in a parking window until the window's shell takes
// it, and then follows the window's place, visibility and stacking.
#pragma once

#include "xlib.h"

#include "os2def.h"

void xwindows_open();
void xwindows_close();

// The driver's allocate_handle: a fresh X window and the handle naming it.
HWND allocate_x_handle();

// Puts the X windows of hwnd's tree where the core has the windows: inside
// the shell's X window, which stands for hwnd itself. X windows of windows
// that are gone are destroyed. Costs no request while nothing changed.
void sync_xwindows(HWND hwnd, XWindow shell, LONG cx, LONG cy);
// The shell goes, and the X windows of hwnd's tree with it.
void forget_xwindows(HWND hwnd);
