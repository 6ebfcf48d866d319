// What a shell tells the window manager: its name, its class, that the
// layer draws its frame itself, how it may be sized, and that closing it
// is asked with WM_DELETE_WINDOW.
#pragma once

#include "xlib.h"

#include <string>

#include "window.h"

// What every window whose frame the layer draws tells: no decorations of
// the window manager's, closing asked with WM_DELETE_WINDOW, its process,
// that it takes the keyboard, and the window it stays above (None: none).
void set_own_frame_hints(XWindow xwin, XWindow above);
// A shell's hints: those, its class and its size hints.
void set_window_manager_hints(XWindow xwin, const Window &window, LONG cx, LONG cy);
// A frame without a sizing border keeps its size.
void set_size_hints(XWindow xwin, const Window &window, LONG cx, LONG cy);
void set_fixed_size(XWindow xwin, LONG cx, LONG cy);
// A modal dialog of the program's, for the window manager's placing.
void set_modal_dialog_type(XWindow xwin);
void set_title(XWindow xwin, const std::string &title);
// The window manager asks to close the window (WM_DELETE_WINDOW).
bool is_close_request(const XClientMessageEvent &event);
