// Whether a window can be seen and where it may draw, and showing or
// hiding one.
#pragma once

#include "window.h"

// It and every ancestor up to the desktop have WS_VISIBLE.
bool is_showing(const Window &window);
void set_visible(HWND hwnd, bool visible);
// Where a window may draw, in its top-level window's coordinates: inside
// every ancestor below the desktop, and inside a frame's client area
// unless it is one of the frame's own controls. Its own rectangle is left
// out, so that a driver may draw a border just outside a control. A
// top-level window's room is itself.
RECTL drawing_room(HWND hwnd);
