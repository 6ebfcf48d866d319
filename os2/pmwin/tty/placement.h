// Where frames stand on the terminal: at their own position when they fit
// on it, else centred; always with the client area's top-left corner on a
// cell's corner, so that the template's layout falls on the grid the same
// way every time.
#pragma once

#include "pmwin.h"

namespace tty {

// The part of the desktop that a frame's cells cover when they fill the
// terminal, with its client area on the grid: its border's column at the
// left edge, its title line on the top row. A maximised frame takes it
// whole, also after the terminal changes its size.
RECTL frame_room(HWND hwnd);
// A frame shows for the first time.
void place_shown_frame(HWND hwnd);
// The terminal changed its size: every frame is placed again, and every
// top-level window repainted whole.
void follow_terminal_size();
void placement_forget(HWND hwnd);
void placement_forget_all();

} // namespace tty
