// The X11 driver's windows on the desktop's accessibility bus (AT-SPI), so
// that screen readers read and work the dialog. This is all the rest of
// the driver sees of it. With no accessibility bus nothing is done but one
// look for it once the dialog first shows.
#pragma once

#include "xlib.h"

// Before the program waits for input: the first time looks for the bus,
// and every time what changed is told at once. True when the bus asked
// something: what it asked may have queued a message (a press), so the
// program should look at its queue before it waits.
bool a11y_idle();
// Between input, as often as the program reads it: the bus's messages are
// answered and changes told at their pace.
void a11y_serve();
// Waits until the display or the bus has something, or timeout_ms passes
// (-1: no bound but theirs).
void a11y_wait(Display *display, int timeout_ms);
void a11y_close();
