// Move and Size from the system menu, handed to the window manager as its
// keyboard move or size (_NET_WM_MOVERESIZE) where it lists that message as
// one it takes. Some list it and do nothing with a keyboard move (fluxbox
// 1.3.5 among them): a manager that takes it up grabs the keyboard, which
// the shell hears as its focus going to the grab. Until that is heard, and
// for ANSWER_TIME at most, input waits; without it the layer moves or sizes
// the frame itself, and the input that waited goes to that.
#pragma once

#include "xlib.h"

#include "driver.h"

bool wm_hand_over_tracking(HWND hwnd, FrameTrack kind);
// The keyboard went to a grab while the shell held it.
void wm_tracking_grabbed(XWindow xwin);
// Whether a hand-over waits for the manager; input waits with it.
bool wm_tracking_awaited();
// Milliseconds until that wait ends, for a driver that waits for events;
// -1 when there is none.
int wm_tracking_wait_ms();
// Once the wait is over without the manager taking it, the core tracks.
void wm_tracking_settle();
