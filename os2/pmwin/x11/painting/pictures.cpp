/*
 * Turns a pointer picture's rows of characters into lines on a canvas, an ARGB array, a pair of
 * pixmaps or a cursor. Each of these walks the runs that runs_of builds, so what counts as black,
 * white or transparent is settled in one place. paint_pointer looks up the picture behind a
 * handle, draws it into the back buffer of the window's shell and then ends the drawing there.
 * Helper GCs and bitmaps are freed before the functions return; the pixmaps and the cursor are
 * left to the caller.
 */
#include "pictures.h"

#include <cstring>

#include "display.h"
#include "paint_window.h"
#include "pointer.h"
#include "shell.h"

namespace {

// A row's pixels of one colour side by side.
struct Run {
    // Only opaque pixels get a run, so users of the list need no test for transparent ones.
    int x, y, cx;
    bool white;
};

// Rows shorter than the picture's width are transparent to its right edge.
std::vector<Run> runs_of(const POINTERRES &picture)
{
    std::vector<Run> runs;
    for (int y = 0; y < picture.cy && picture.rows != nullptr; ++y) {
        const char *row = picture.rows[y];
        // strnlen stops at the picture's width, so a longer row is cut; a null row is wholly
        // transparent.
        const int length = row != nullptr ? static_cast<int>(strnlen(row, picture.cx)) : 0;
        for (int x = 0; x < length;) {
            const char c = row[x];
            int end = x + 1;
            while (end < length && row[end] == c)
                ++end;
            // "##oo.#" gives black at 0 (2 wide), white at 2 (2 wide) and black at 5 (1 wide); the
            // dot only moves x on.
            if (c == '#' || c == 'o') runs.push_back(Run{x, y, end - x, c == 'o'});
            x = end;
        }
    }
    return runs;
}

} // namespace

void draw_picture(const Canvas &canvas, int x, int y, const POINTERRES &picture)
{
    for (const Run &run : runs_of(picture))
        canvas.hline(x + run.x, y + run.y, run.cx, run.white ? Colour::Light : Colour::Text);
}

std::vector<unsigned long> picture_argb(const POINTERRES &picture)
{
    // Starts wholly transparent; the runs then write opaque values.
    std::vector<unsigned long> pixels(static_cast<size_t>(picture.cx) * picture.cy, 0);
    for (const Run &run : runs_of(picture))
        for (int k = 0; k < run.cx; ++k)
            pixels[static_cast<size_t>(run.y) * picture.cx + run.x + k] = run.white ? 0xFFFFFFFFul : 0xFF000000ul;
    return pixels;
}

PicturePixmaps make_picture_pixmaps(const POINTERRES &picture)
{
    const XHost &host = x_host();
    // X refuses pixmaps without width or height, so an empty picture gets a single pixel that its
    // mask hides.
    const unsigned cx = picture.cx > 0 ? picture.cx : 1, cy = picture.cy > 0 ? picture.cy : 1;
    PicturePixmaps made{XCreatePixmap(host.display, host.root, cx, cy, static_cast<unsigned>(host.depth)),
                        XCreatePixmap(host.display, host.root, cx, cy, 1)};
    // A GC works only with drawables of its own depth, so the one-bit mask needs a second one.
    GC image_gc = XCreateGC(host.display, made.image, 0, nullptr);
    GC mask_gc = XCreateGC(host.display, made.mask, 0, nullptr);
    XSetForeground(host.display, image_gc, BlackPixel(host.display, host.screen));
    // A new pixmap's contents are undefined. Filling the image with black also means that black
    // runs need marking only in the mask.
    XFillRectangle(host.display, made.image, image_gc, 0, 0, cx, cy);
    XSetForeground(host.display, mask_gc, 0);
    XFillRectangle(host.display, made.mask, mask_gc, 0, 0, cx, cy);
    XSetForeground(host.display, image_gc, WhitePixel(host.display, host.screen));
    XSetForeground(host.display, mask_gc, 1);
    for (const Run &run : runs_of(picture)) {
        if (run.white)
            XFillRectangle(host.display, made.image, image_gc, run.x, run.y, static_cast<unsigned>(run.cx), 1);
        XFillRectangle(host.display, made.mask, mask_gc, run.x, run.y, static_cast<unsigned>(run.cx), 1);
    }
    XFreeGC(host.display, image_gc);
    XFreeGC(host.display, mask_gc);
    return made;
}

Cursor make_picture_cursor(const POINTERRES &picture)
{
    const XHost &host = x_host();
    const unsigned cx = picture.cx > 0 ? picture.cx : 1, cy = picture.cy > 0 ? picture.cy : 1;
    // Bitmap rows fill whole bytes: 17 pixels take 3.
    const unsigned stride = (cx + 7u) / 8u;
    std::vector<char> ink(static_cast<size_t>(stride) * cy), mask(ink.size());
    for (const Run &run : runs_of(picture))
        for (int x = run.x; x < run.x + run.cx; ++x) {
            const size_t at = static_cast<size_t>(run.y) * stride + static_cast<size_t>(x) / 8u;
            // The leftmost pixel is the lowest bit: x = 10 is bit 2 of the row's second byte.
            const char bit = static_cast<char>(1u << (x % 8));
            mask[at] |= bit;
            if (!run.white) ink[at] |= bit;
        }
    Pixmap source = XCreateBitmapFromData(host.display, host.root, ink.data(), cx, cy);
    Pixmap shape = XCreateBitmapFromData(host.display, host.root, mask.data(), cx, cy);
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    // Set source bits show the first colour, black. The hot spot is counted from the bottom row
    // but X counts from the top: in 32 rows, 0 becomes 31.
    Cursor cursor =
        XCreatePixmapCursor(host.display, source, shape, &black, &white, picture.xHotspot, cy - 1u - picture.yHotspot);
    XFreePixmap(host.display, source);
    XFreePixmap(host.display, shape);
    return cursor;
}

void paint_pointer(HWND hwnd, LONG x, LONG y, HPOINTER hptr)
{
    const PointerInfo *info = pm_pointer(hptr);
    Shell *shell = shell_holding(hwnd);
    std::optional<Canvas> canvas = window_canvas(hwnd);
    if (info == nullptr || info->picture == nullptr || shell == nullptr || !canvas) return;
    const POINTERRES &picture = *info->picture;
    // y is the height of the picture's lower edge above the window's: 32 rows at y = 10 in a
    // window 100 high start at row 58.
    draw_picture(*canvas, static_cast<int>(x), canvas->cy() - static_cast<int>(y) - picture.cy, picture);
    end_drawing(shell_surface(*shell));
}
