// Move and Size from the system menu, handed to the window manager as its
// keyboard move or size (_NET_WM_MOVERESIZE) where it lists that message as
// one it takes. Fluxbox (1.3.5) lists it and, for a keyboard move, only
// takes the pointer, moving nothing, so it is not asked. A manager that
// takes it up grabs the keyboard, which the shell hears as its focus going
// to the grab. Until that is heard, and for ANSWER_TIME at most, input
// waits; without it the layer moves or sizes the frame itself, and the
// input that waited goes to that. Input that waited for a manager that took
// it up is dropped: it was meant for the move or size, which the manager
// did not see, and the dialog must not take it (an arrow would change its
// choices).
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
// What becomes of the input that waited: it waits on, it is dropped (the
// manager took the move or size up), or it goes on, to the core's own move
// or size when the wait ended without the manager.
enum class HeldInput { Waits, Dropped, GoesOn };
HeldInput wm_tracking_settle();
