// The part of the desktop that the terminal shows. A dialog larger than the
// terminal does not fit on it: the view then pans over the desktop so that
// what the keyboard acts on stays in sight, and a marker at each edge
// beyond which more of the windows lies tells that there is more, and pans
// that way when clicked.
#pragma once

#include "curses_host.h"

#include "cells.h"

namespace tty {

// From the terminal's cells to the desktop's, which the core's coordinates
// and the canvases count in, and back.
Cell desktop_cell(Cell screen);
Cell screen_cell(Cell desktop);
CellRect screen_rect(CellRect desktop);

// Before the screen is composed: the view moves, as little as it can, to
// the control with the focus (or the open pull-down) when that changed
// since the last time, or when the terminal changed its size.
void view_follow();
void view_resized();

// The markers on the edges of the composed screen.
void draw_edge_marks(WINDOW *screen);
// A press on a screen cell: on a marker, the view pans that way and the
// answer is true.
bool edge_mark_pressed(Cell screen);

} // namespace tty
