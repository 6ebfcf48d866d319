// Windows that the core has painted but the canvases do not show yet. A
// busy program repaints far more often than a terminal can show, so a paint
// is only noted; the noted windows are drawn from the core's state once,
// when the screen is about to be sent.
#pragma once

#include "pmwin.h"

namespace tty {

void note_painted(HWND hwnd);
// Draws every noted window that still shows, parents before their children
// and lower siblings before upper ones, then forgets them. A drawn window's
// children are drawn again after it, since it may have drawn over them.
void draw_pending();
void forget_pending();

} // namespace tty
