// The driver's fonts, through fontconfig and Xft: the dialog's proportional
// font and the list box's monospaced one, opened with the driver.
#pragma once

#include "xlib.h"

#include "driver.h"

// False, with the reason on stderr, when no font can be had.
bool fonts_open();
void fonts_close();

XftFont *dialog_font(); // "sans-serif", 9 points
XftFont *list_font();   // "monospace", 10 points
// The dialog font's average width of a..z A..Z (rounded) and its height
// (ascent + descent).
CharCell dialog_cell();
