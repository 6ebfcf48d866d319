// The pointer's shape over the program's windows (WinSetPointer), and the
// mouse capture as a pointer grab, so that a capture holds the pointer
// also over other programs' windows.
#pragma once

#include "os2def.h"

void show_pointer(HPOINTER hptr);
void follow_capture(HWND hwnd);
void cursors_close();
