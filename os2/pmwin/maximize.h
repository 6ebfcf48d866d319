// Maximising a frame with a sizing border: it fills the room the driver
// gives frames (the screen), and restoring puts it back where it was. A
// maximised frame that is minimised comes back maximised.
#pragma once

#include "pmwin.h"

void frame_maximize(HWND hwnd);
// Back to its place before it was maximised; false when it is not maximised.
bool frame_unmaximize(HWND hwnd);
