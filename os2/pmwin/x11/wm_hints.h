// What a shell tells the window manager: its name, its class, that the
// layer draws its frame itself, how it may be sized, and that closing it
// is asked with WM_DELETE_WINDOW.
#pragma once

#include "xlib.h"

#include <string>

#include "window.h"

void set_window_manager_hints(XWindow xwin, const Window &window, LONG cx, LONG cy);
// A frame without a sizing border keeps its size.
void set_size_hints(XWindow xwin, const Window &window, LONG cx, LONG cy);
void set_title(XWindow xwin, const std::string &title);
