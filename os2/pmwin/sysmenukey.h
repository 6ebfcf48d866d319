// The keys that open a frame's system menu: Shift+Escape, which window
// managers leave to the program, and Alt+Space wherever it reaches it.
#pragma once

#include "pmwin.h"

// True when the key was one of them and the frame has a system menu: its
// pull-down then shows, unless the frame is minimised and shows no menu.
bool sysmenu_key(HWND frame, MPARAM mp1, MPARAM mp2);
