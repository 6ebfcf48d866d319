// The driver's fonts, through fontconfig and Xft: the dialog's proportional
// font and the list box's monospaced one, opened with the driver.
#pragma once

#include "xlib.h"

#include "driver.h"

// False, with the reason on stderr, when no font can be had. The colours
// and pictures that painting makes on the display live as long as the
// fonts: opened here, and freed by fonts_close.
bool fonts_open();
void fonts_close();

XftFont *dialog_font(); // "sans-serif", 9 points
XftFont *list_font();   // "monospace", 10 points
// The dialog font's average width of a..z A..Z (rounded) and its height
// (ascent + descent).
CharCell dialog_cell();
