// Drawing into a back buffer at a window's place: fills, lines, bevels,
// Xft text and pictures, clipped to the room the core gives the window.
// Coordinates are pixels from the window's top-left corner, y downwards,
// as X has them; from_core turns the core's rectangles (y upwards) into
// them.
#pragma once

#include "xlib.h"

#include <optional>
#include <string_view>
#include <vector>

#include "colours.h"
#include "pmwin.h"

// Where drawing goes: a drawable with its GC and its Xft drawing.
struct Surface {
    Drawable drawable;
    GC gc;
    XftDraw *draw;
};

struct Box {
    int x = 0, y = 0, cx = 0, cy = 0;

    int right() const { return x + cx; }
    int bottom() const { return y + cy; }
    bool empty() const { return cx <= 0 || cy <= 0; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    Box inset(int d) const { return inset(d, d); }
    Box inset(int dx, int dy) const { return Box{x + dx, y + dy, cx - 2 * dx, cy - 2 * dy}; }
    Box intersect(const Box &other) const;
};

// The edges of a raised or sunken part, two pixels wide, or one for ThinSunken.
enum class Bevel {
    Raised,     // a button
    Pressed,    // a button held down
    Window,     // a window's outer border, and the parts of a scroll bar
    Sunken,     // a field to type or choose in
    Etched,     // a groove: group boxes, separators
    ThinSunken, // one pixel: an edge inside a border, a separator
};

class Canvas {
public:
    Canvas(const Surface &surface, Box place, Box clip) : surface_(surface), place_(place), clip_(clip) {}

    int cx() const { return place_.cx; }
    int cy() const { return place_.cy; }
    Box bounds() const { return Box{0, 0, place_.cx, place_.cy}; }
    // The core's rectangle of the window (origin bottom-left, y upwards).
    Box from_core(const RECTL &r) const;
    // The same place, drawing only inside box as well.
    Canvas clipped(Box box) const;

    void fill(Box box, Colour colour) const;
    void outline(Box box, Colour colour) const;
    void hline(int x, int y, int cx, Colour colour) const { fill(Box{x, y, cx, 1}, colour); }
    void vline(int x, int y, int cy, Colour colour) const { fill(Box{x, y, 1, cy}, colour); }
    // Every other pixel of the box's edge: the keyboard focus.
    void dotted(Box box, Colour colour) const;
    void bevel(Box box, Bevel kind) const;
    void polygon(const XPoint *points, int count, Colour colour) const;
    // One-pixel lines from point to point.
    void lines(const XPoint *points, int count, Colour colour) const;
    void ellipse(Box box, Colour colour) const { pie(box, 0, 360, colour); }
    // The ellipse's slice from angle, over extent, in degrees
    // counter-clockwise from three o'clock.
    void pie(Box box, int angle, int extent, Colour colour) const;
    // Text whose top edge is at y.
    void text(int x, int y, std::string_view text, XftFont *font, Colour colour) const;
    // One line in the middle of the box, cut off at its edges.
    void text_centred(Box box, std::string_view text, XftFont *font, Colour colour) const;

private:
    void clip_gc() const;
    void clip_xft() const;
    Box absolute(Box box) const { return Box{box.x + place_.x, box.y + place_.y, box.cx, box.cy}; }
    std::vector<XPoint> absolute(const XPoint *points, int count) const;

    Surface surface_;
    Box place_; // the window in the drawable
    Box clip_;  // what may be drawn, in the drawable
};

// A canvas at hwnd's place in its shell's back buffer; outset widens what
// may be drawn by that many pixels round the window (still inside its
// ancestors), for borders drawn just outside it. Nothing for a window
// without a shell.
std::optional<Canvas> window_canvas(HWND hwnd, int outset = 0);
// Drawing on the surface has ended: its GC and Xft drawing clip no longer.
void end_drawing(const Surface &surface);
// The shell's surface.
struct Shell;
Surface shell_surface(const Shell &shell);

// Text widths, also of bytes that are no UTF-8 (taken as Latin-1).
int text_width(XftFont *font, std::string_view text);
int font_height(XftFont *font);
