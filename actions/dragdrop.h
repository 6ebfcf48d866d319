// Dragging the selected file's path with mouse button 2 onto another
// program's window, which takes it through a shared segment.
#pragma once

#include "pmwin.h"

// WM_BUTTON2DOWN on the search dialog: a drag starts when ItemText holds a
// path that can be sent, else the error alarm sounds.
void drag_press();
// WM_MOUSEMOVE on the search dialog: false when no drag is under way, and
// the message is then the dialog's as ever.
bool drag_move(MPARAM mp1);
// WM_BUTTON2UP on the search dialog: the drag ends, and the path is dropped
// on the window under the pointer when that window takes it.
void drag_release(MPARAM mp1);
