// A frame's system menu as the program fills it, and where to press on a
// window, for the frame and pull-down tests.
#pragma once

#include "pmwin.h"

// The system menu's pull-down, checked to hang from its first item.
HWND sysmenu_pulldown(HWND frame);
// What the program adds at start-up: each item at position 0, so the
// pull-down reads Help (disabled), About, a separator, then the frame's own.
void add_program_items(HWND pulldown);
// The centre of a window, in desktop coordinates.
POINTL centre_of(HWND hwnd);
