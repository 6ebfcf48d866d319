/*
 * Draws rectangles, edges, shapes and text through Xlib and Xft into a shell's back buffer, for
 * one window at a time. window_canvas pairs the window's place in the buffer with a clip; drawing
 * calls take coordinates from the window's top-left corner, shift them by that place and let the
 * clip cut the result. The core counts y upwards and X downwards, so the conversions from core
 * rectangles flip it. Two file-wide records hold the clip last sent to a GC and to an Xft drawing,
 * and end_drawing has to close a round of drawing to reset both the clips and the records.
 */
#include "pixel_canvas.h"

#include <algorithm>
#include <vector>

#include "display.h"
#include "shell.h"
#include "visibility.h"

namespace {

// The clip last given to a GC and to an Xft drawing, so that drawing many
// parts in one place sends it once.
struct GcClip {
    GC gc = nullptr;
    Box clip;
};
struct XftClip {
    XftDraw *draw = nullptr;
    Box clip;
};
// Shared by all canvases. They hold true only while nobody else changes the clip of the same GC or
// Xft drawing.
GcClip gc_clip;
XftClip xft_clip;

bool same(const Box &a, const Box &b) { return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy; }

XRectangle rectangle_of(const Box &box)
{
    // The sides are unsigned 16-bit numbers, so -1 would turn into 65535 and open the clip wide; 0
    // lets nothing through.
    return XRectangle{static_cast<short>(box.x), static_cast<short>(box.y),
                      static_cast<unsigned short>(std::max(box.cx, 0)),
                      static_cast<unsigned short>(std::max(box.cy, 0))};
}

// Bytes that are UTF-8 are read as such; others are Latin-1, one character each.
std::vector<FcChar32> characters(std::string_view text)
{
    std::vector<FcChar32> out;
    out.reserve(text.size());
    const auto *bytes = reinterpret_cast<const FcChar8 *>(text.data());
    int length = static_cast<int>(text.size());
    int at = 0;
    while (at < length) {
        // The raw byte taken as a code point is its Latin-1 reading. A valid sequence of two or
        // more bytes replaces it: C3 A9 becomes one U+00E9, and so does a lone E9.
        FcChar32 c = bytes[at];
        int used = 1;
        FcChar32 wide = 0;
        if (c >= 0x80) {
            // The remaining length is passed because a string_view need not end in a zero; a
            // sequence cut off at the end is then read byte by byte.
            int n = FcUtf8ToUcs4(bytes + at, &wide, length - at);
            if (n > 1) {
                c = wide;
                used = n;
            }
        }
        out.push_back(c);
        at += used;
    }
    return out;
}

// A window's place in its shell's back buffer, X's way up.
Box place_in_shell(const Shell &shell, const Window &window)
{
    POINTL at = origin_in_shell(window.hwnd);
    // In a shell 200 high, a window 30 high whose lower edge is at 50 has its top at row 120.
    return Box{static_cast<int>(at.x), static_cast<int>(shell.cy - at.y - window.cy), static_cast<int>(window.cx),
               static_cast<int>(window.cy)};
}

} // namespace

Box Box::intersect(const Box &other) const
{
    int left = std::max(x, other.x), top = std::max(y, other.y);
    int r = std::min(right(), other.right()), b = std::min(bottom(), other.bottom());
    // Boxes that do not meet give a side of 0, never a negative one.
    return Box{left, top, std::max(r - left, 0), std::max(b - top, 0)};
}

Box Canvas::from_core(const RECTL &r) const
{
    // The upper edge becomes the first row: in a window 100 high, yTop 90 and yBottom 70 give y 10
    // and a height of 20.
    return Box{static_cast<int>(r.xLeft), static_cast<int>(place_.cy - r.yTop), static_cast<int>(r.xRight - r.xLeft),
               static_cast<int>(r.yTop - r.yBottom)};
}

Canvas Canvas::clipped(Box box) const
{
    Canvas narrower = *this;
    // The clip can only shrink, so a part cannot paint beyond the canvas it came from. The place
    // stays, and coordinates mean the same in the copy.
    narrower.clip_ = clip_.intersect(absolute(box));
    return narrower;
}

void Canvas::clip_gc() const
{
    if (gc_clip.gc == surface_.gc && same(gc_clip.clip, clip_)) return;
    XRectangle r = rectangle_of(clip_);
    XSetClipRectangles(x_display(), surface_.gc, 0, 0, &r, 1, Unsorted);
    gc_clip = GcClip{surface_.gc, clip_};
}

void Canvas::clip_xft() const
{
    // Xft draws with a clip of its own and ignores the GC's, hence the separate record.
    if (xft_clip.draw == surface_.draw && same(xft_clip.clip, clip_)) return;
    XRectangle r = rectangle_of(clip_);
    XftDrawSetClipRectangles(surface_.draw, 0, 0, &r, 1);
    xft_clip = XftClip{surface_.draw, clip_};
}

void Canvas::fill(Box box, Colour colour) const
{
    // Cutting here as well as in the GC saves requests for hidden fills and keeps negative sides
    // from being cast to unsigned.
    Box at = absolute(box).intersect(clip_);
    if (at.empty()) return;
    clip_gc();
    XSetForeground(x_display(), surface_.gc, pixel_of(colour));
    XFillRectangle(x_display(), surface_.drawable, surface_.gc, at.x, at.y, static_cast<unsigned>(at.cx),
                   static_cast<unsigned>(at.cy));
}

void Canvas::outline(Box box, Colour colour) const
{
    if (box.empty()) return;
    hline(box.x, box.y, box.cx, colour);
    hline(box.x, box.bottom() - 1, box.cx, colour);
    vline(box.x, box.y, box.cy, colour);
    vline(box.right() - 1, box.y, box.cy, colour);
}

void Canvas::dotted(Box box, Colour colour) const
{
    if (box.empty()) return;
    std::vector<XPoint> points;
    auto add = [&](int x, int y) {
        Box at = absolute(Box{x, y, 1, 1});
        points.push_back(XPoint{static_cast<short>(at.x), static_cast<short>(at.y)});
    };
    // Every second pixel, counted from the left and top edges: a box 6 wide gets dots at 0, 2 and
    // 4 along its top and bottom.
    for (int x = box.x; x < box.right(); x += 2) {
        add(x, box.y);
        add(x, box.bottom() - 1);
    }
    for (int y = box.y; y < box.bottom(); y += 2) {
        add(box.x, y);
        add(box.right() - 1, y);
    }
    clip_gc();
    XSetForeground(x_display(), surface_.gc, pixel_of(colour));
    XDrawPoints(x_display(), surface_.drawable, surface_.gc, points.data(), static_cast<int>(points.size()),
                CoordModeOrigin);
}

void Canvas::bevel(Box box, Bevel kind) const
{
    struct Edges {
        Colour outer_lit, outer_shaded, inner_lit, inner_shaded;
    };
    auto edge = [&](Box b, Colour lit, Colour shaded) {
        // The lit lines stop a pixel short, leaving the top-right and bottom-left corners to the
        // shaded ones.
        hline(b.x, b.y, b.cx - 1, lit);
        vline(b.x, b.y, b.cy - 1, lit);
        hline(b.x, b.bottom() - 1, b.cx, shaded);
        vline(b.right() - 1, b.y, b.cy, shaded);
    };
    // This kind is one pixel deep; the others are two rings, one inside the other.
    if (kind == Bevel::ThinSunken) {
        edge(box, Colour::Shadow, Colour::Light);
        return;
    }
    Edges e{};
    switch (kind) {
    case Bevel::Raised:
        e = Edges{Colour::Light, Colour::DarkShadow, Colour::Face, Colour::Shadow};
        break;
    case Bevel::Pressed:
        e = Edges{Colour::DarkShadow, Colour::Light, Colour::Shadow, Colour::Face};
        break;
    case Bevel::Window:
        e = Edges{Colour::Face, Colour::DarkShadow, Colour::Light, Colour::Shadow};
        break;
    case Bevel::Sunken:
        e = Edges{Colour::Shadow, Colour::Light, Colour::DarkShadow, Colour::Face};
        break;
    default: // Etched
        // The inner ring reverses the outer one, which makes the edge look like a groove.
        e = Edges{Colour::Shadow, Colour::Light, Colour::Light, Colour::Shadow};
        break;
    }
    edge(box, e.outer_lit, e.outer_shaded);
    edge(box.inset(1), e.inner_lit, e.inner_shaded);
}

std::vector<XPoint> Canvas::absolute(const XPoint *points, int count) const
{
    std::vector<XPoint> at(points, points + count);
    // CoordModeOrigin takes each point by itself, so each one is shifted, not just the first.
    for (XPoint &p : at) {
        p.x = static_cast<short>(p.x + place_.x);
        p.y = static_cast<short>(p.y + place_.y);
    }
    return at;
}

void Canvas::polygon(const XPoint *points, int count, Colour colour) const
{
    std::vector<XPoint> at = absolute(points, count);
    clip_gc();
    XSetForeground(x_display(), surface_.gc, pixel_of(colour));
    // Convex is a promise to the server: for a concave or self-crossing outline the result is
    // undefined.
    XFillPolygon(x_display(), surface_.drawable, surface_.gc, at.data(), count, Convex, CoordModeOrigin);
}

void Canvas::lines(const XPoint *points, int count, Colour colour) const
{
    std::vector<XPoint> at = absolute(points, count);
    clip_gc();
    XSetForeground(x_display(), surface_.gc, pixel_of(colour));
    XDrawLines(x_display(), surface_.drawable, surface_.gc, at.data(), count, CoordModeOrigin);
}

void Canvas::pie(Box box, int angle, int extent, Colour colour) const
{
    if (box.empty()) return;
    // The box is not cut to the clip as in fill, since a smaller box would change the arc's shape;
    // the GC's clip does the cutting.
    Box at = absolute(box);
    clip_gc();
    XSetForeground(x_display(), surface_.gc, pixel_of(colour));
    // X counts in 64ths of a degree, anticlockwise from three o'clock: angle 45 with extent 180 is
    // the upper-left half.
    XFillArc(x_display(), surface_.drawable, surface_.gc, at.x, at.y, static_cast<unsigned>(at.cx),
             static_cast<unsigned>(at.cy), angle * 64, extent * 64);
}

void Canvas::text(int x, int y, std::string_view text, XftFont *font, Colour colour) const
{
    if (text.empty() || font == nullptr) return;
    std::vector<FcChar32> chars = characters(text);
    clip_xft();
    Box at = absolute(Box{x, y, 0, 0});
    // Xft places text by its baseline, while y is the top edge, so the ascent is added.
    XftDrawString32(surface_.draw, &xft_colour(colour), font, at.x, at.y + font->ascent, chars.data(),
                    static_cast<int>(chars.size()));
}

void Canvas::text_centred(Box box, std::string_view text, XftFont *font, Colour colour) const
{
    if (font == nullptr) return;
    // Text wider than the box starts left of it and loses both ends to the clip: 120 pixels in 100
    // begin at -10.
    const int x = box.x + (box.cx - text_width(font, text)) / 2;
    clipped(box).text(x, box.y + (box.cy - font_height(font)) / 2, text, font, colour);
}

std::optional<Canvas> window_canvas(HWND hwnd, int outset)
{
    Shell *shell = shell_holding(hwnd);
    const Window *window = find_window(hwnd);
    if (shell == nullptr || window == nullptr) return std::nullopt;
    Box place = place_in_shell(*shell, *window);
    RECTL room = drawing_room(hwnd);
    Box room_box{static_cast<int>(room.xLeft), static_cast<int>(shell->cy - room.yTop),
                 static_cast<int>(room.xRight - room.xLeft), static_cast<int>(room.yTop - room.yBottom)};
    // The outset widens only the clip. The origin stays at the window's corner, so an edge outside
    // it is drawn at negative coordinates.
    Box clip = place.inset(-outset).intersect(room_box);
    clip = clip.intersect(Box{0, 0, static_cast<int>(shell->cx), static_cast<int>(shell->cy)});
    return Canvas(shell_surface(*shell), place, clip);
}

void end_drawing(const Surface &surface)
{
    XSetClipMask(x_display(), surface.gc, None);
    // Forgetting the record matters as much as lifting the clip: otherwise the next canvas with an
    // equal clip would skip sending it and draw unclipped.
    if (gc_clip.gc == surface.gc) gc_clip = GcClip{};
    XftDrawSetClip(surface.draw, nullptr);
    if (xft_clip.draw == surface.draw) xft_clip = XftClip{};
}

Surface shell_surface(const Shell &shell) { return Surface{shell.buffer, shell.gc, shell.draw}; }

int text_width(XftFont *font, std::string_view text)
{
    if (font == nullptr || text.empty()) return 0;
    std::vector<FcChar32> chars = characters(text);
    XGlyphInfo extents{};
    XftTextExtents32(x_display(), font, chars.data(), static_cast<int>(chars.size()), &extents);
    // The advance, not the inked width, so trailing spaces count and text drawn next can start
    // here.
    return extents.xOff;
}

int font_height(XftFont *font) { return font != nullptr ? font->ascent + font->descent : 0; }
