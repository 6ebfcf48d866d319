// Where frames stand on the terminal: at their own position when they fit
// on it, else centred; always with the client area's top-left corner on a
// cell's corner, so that the template's layout falls on the grid the same
// way every time.
#pragma once

#include "pmwin.h"

namespace tty {

// A frame shows for the first time.
void place_shown_frame(HWND hwnd);
// The terminal changed its size: every frame is placed again, and every
// top-level window repainted whole.
void follow_terminal_size();
void placement_forget(HWND hwnd);
void placement_forget_all();

}  // namespace tty
