// Invalid windows and painting, as the rest of the core uses them.
#pragma once

#include "window.h"

void mark_invalid(Window &window);
void mark_valid(Window &window);
// The window whose WM_PAINT is due next among the visible invalid ones under
// the filter (NULLHANDLE: any), parents before their children.
HWND next_window_to_paint(HWND hwndFilter);
// A built-in class's WM_PAINT: the driver draws it from the core's state.
void paint_by_driver(HWND hwnd);
void forget_presentation_spaces(HWND hwnd);
// The window a presentation space draws in; NULLHANDLE for none.
HWND window_of_ps(HPS hps);
