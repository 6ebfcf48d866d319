// The life of the shells: made and shown with their top-level windows,
// following the core's places, and the pace at which painting reaches the
// screen.
#pragma once

#include "xlib.h"

#include "shell.h"

void shells_open();
void shell_create(HWND hwnd);
void shell_destroy(HWND hwnd);
void shell_show(HWND hwnd, bool visible);
// The core moved, sized, minimised or restored the window.
void shell_moved(HWND hwnd);
void shells_close();

// The X server reports where the shell is now (a window manager or the
// user moved or sized it), or that the window manager iconified or
// restored it.
void shell_configured(Shell &shell, const XConfigureEvent &event);
void shell_reparented(Shell &shell, const XReparentEvent &event);
// A pointer event on the shell showed its top-left corner at this place of
// the root: a window manager may have moved it without a word.
void shell_pointed(Shell &shell, int root_x, int root_y);
void shell_mapped(Shell &shell, bool mapped);
// Part of the shell must be shown again from the back buffer.
void shell_exposed(Shell &shell, const XExposeEvent &event);

// A window painted (WM_PAINT): it is drawn into the back buffer later, so
// that many paints between two frames cost one drawing.
void note_painted(HWND hwnd);
// Draws what was noted into the back buffers now.
void draw_pending();
// Draws what was noted and shows what changed on the screen: at most once
// a frame of the display, or at once when forced (before waiting).
void shells_flush(bool force);
// Call after drawing straight into a back buffer (a pointer's picture);
// the rectangle is in the shell's X coordinates, from its top-left corner.
void shell_damage(Shell &shell, LONG x, LONG y, LONG cx, LONG cy);

// Whether a window manager runs on the display.
bool window_manager_runs();
// Every shell's X window, for pointer shapes.
std::vector<XWindow> shell_xwindows();
