/*
 * Allocates a fixed palette on the display's colour map and hands out its entries by Colour.
 * colours_open() must succeed before the two lookups give usable values, and they stop being
 * usable after colours_close(). Both share a count of the entries taken, so a failure half way
 * frees just those.
 */
#include "colours.h"

#include <array>
#include <cstdio>

#include "display.h"

namespace {

// Holds only while Warning is the last Colour; VALUES and palette are indexed by the same numbers.
constexpr size_t COUNT = static_cast<size_t>(Colour::Warning) + 1;

struct Rgb {
    unsigned short r, g, b;
};

// In the order of Colour.
constexpr std::array<Rgb, COUNT> VALUES = {{
    {0xd4, 0xd0, 0xc8}, // Face
    {0xff, 0xff, 0xff}, // Light
    {0x80, 0x80, 0x80}, // Shadow
    {0x40, 0x40, 0x40}, // DarkShadow
    {0x00, 0x00, 0x00}, // Text
    {0xff, 0xff, 0xff}, // Field
    {0xea, 0xe8, 0xe4}, // Track
    {0x0a, 0x24, 0x6a}, // Selection
    {0xff, 0xff, 0xff}, // SelectionText
    {0x0a, 0x24, 0x6a}, // Title
    {0xff, 0xff, 0xff}, // TitleText
    {0x80, 0x80, 0x80}, // TitleInactive
    {0xd4, 0xd0, 0xc8}, // TitleInactiveText
    {0xff, 0xcc, 0x00}, // Warning
}};

std::array<XftColor, COUNT> palette;
// Entries of palette below this index hold a colour that must be freed.
size_t allocated = 0;

} // namespace

bool colours_open()
{
    const XHost &host = x_host();
    for (allocated = 0; allocated < COUNT; ++allocated) {
        // For example 0xd4 becomes 0xd4d4, and 0xff becomes 0xffff, full intensity.
        const Rgb &rgb = VALUES[allocated];
        // Eight bits widen to sixteen by repeating them.
        XRenderColor value{static_cast<unsigned short>(rgb.r * 0x101), static_cast<unsigned short>(rgb.g * 0x101),
                           static_cast<unsigned short>(rgb.b * 0x101), 0xffff};
        if (!XftColorAllocValue(host.display, host.visual, host.colormap, &value, &palette[allocated])) {
            fprintf(stderr, "pmwin: the X display has no room for the dialog colours\n");
            colours_close();
            return false;
        }
    }
    return true;
}

void colours_close()
{
    const XHost &host = x_host();
    for (size_t k = 0; k < allocated; ++k)
        XftColorFree(host.display, host.visual, host.colormap, &palette[k]);
    // With the count at zero, a second call frees nothing.
    allocated = 0;
}

const XftColor &xft_colour(Colour colour) { return palette[static_cast<size_t>(colour)]; }

unsigned long pixel_of(Colour colour) { return xft_colour(colour).pixel; }
