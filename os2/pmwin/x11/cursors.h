// The pointer's shape over the program's windows (WinSetPointer), and the
// mouse capture as a pointer grab, so that a capture holds the pointer
// also over other programs' windows.
#pragma once

#include "os2def.h"

void show_pointer(HPOINTER hptr);
// A new top-level window shows the pointer shown already, the arrow before
// the program sets one, rather than the root window's.
void dress_with_pointer(unsigned long xwin);
void follow_capture(HWND hwnd);
void cursors_close();
