// Pointer pictures (pmres.h: rows from the top, '#' black, 'o' white, '.'
// transparent) as the driver draws them: in a canvas, as ARGB for the
// window manager, as an X pixmap with its mask, and as a cursor.
#pragma once

#include "xlib.h"

#include <vector>

#include "pixel_canvas.h"
#include "pmres.h"

// With its top-left corner at (x, y); transparent pixels leave what lies
// beneath.
void draw_picture(const Canvas &canvas, int x, int y, const POINTERRES &picture);
// Rows from the top, one 0xAARRGGBB value a pixel.
std::vector<unsigned long> picture_argb(const POINTERRES &picture);

struct PicturePixmaps {
    Pixmap image; // the display's depth
    Pixmap mask;  // one bit deep: 1 where the picture is opaque
};
// New pixmaps on the display; the caller frees them.
PicturePixmaps make_picture_pixmaps(const POINTERRES &picture);
// A new two-colour cursor, black and white, with the picture's hot spot; the
// caller frees it.
Cursor make_picture_cursor(const POINTERRES &picture);
