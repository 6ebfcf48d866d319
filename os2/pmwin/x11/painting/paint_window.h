// Painting each built-in class into its shell's back buffer, from the
// core's state.
#pragma once

#include "pmwin.h"
#include "window.h"

// Draws hwnd's own content (not its children) into its shell's back buffer,
// from the core's state; the caller paints children after their parent.
void paint_window(HWND hwnd);
// WinDrawPointer: the pointer's picture with its lower-left corner at (x, y) of hwnd.
void paint_pointer(HWND hwnd, LONG x, LONG y, HPOINTER hptr);

// The parts of paint_window, by class.
void paint_frame_part(const Window &window);
void paint_control(const Window &window);
