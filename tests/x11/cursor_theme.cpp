/*
 * Describes cursors as PointerShape values that same_picture() can compare with the pointer on the
 * screen: one written to disk as an Xcursor file of a single colour, another worked out from a
 * picture's rows of characters. It also replaces the display's resource string.
 */
#include "cursor_theme.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>

#include <cstring>
#include <filesystem>

namespace {

// Neither the size nor the hot spot of the layer's pictures, so that a
// theme's cursor never passes for one of them.
constexpr int SIDE = 24;
constexpr int X_HOT = 5, Y_HOT = 3;

} // namespace

PointerShape write_theme_cursor(const std::string &dir, const std::string &name, std::uint32_t argb)
{
    const std::filesystem::path cursors = std::filesystem::path(dir) / "cursors";
    std::filesystem::create_directories(cursors);
    XcursorImage *image = XcursorImageCreate(SIDE, SIDE);
    XcursorImages *images = XcursorImagesCreate(1);
    if (image == nullptr || images == nullptr) {
        ADD_FAILURE() << "no memory for the cursor " << name;
        return {};
    }
    image->xhot = X_HOT;
    image->yhot = Y_HOT;
    PointerShape shape;
    shape.cx = shape.cy = SIDE;
    shape.x_hot = X_HOT;
    shape.y_hot = Y_HOT;
    shape.pixels.assign(static_cast<size_t>(SIDE) * SIDE, argb);
    // The file's pixels are copied from the returned shape, so the two agree: 24 * 24 = 576 pixels
    // of argb.
    std::memcpy(image->pixels, shape.pixels.data(), shape.pixels.size() * sizeof(XcursorPixel));
    images->images[0] = image;
    images->nimage = 1;
    const bool saved = XcursorFilenameSaveImages((cursors / name).c_str(), images);
    // Frees image as well, which images has held since the assignment above.
    XcursorImagesDestroy(images);
    if (saved) return shape;
    ADD_FAILURE() << "cannot write the cursor " << (cursors / name);
    return {};
}

PointerShape shape_of_picture(const POINTERRES &picture)
{
    PointerShape shape;
    shape.cx = picture.cx;
    shape.cy = picture.cy;
    shape.x_hot = picture.xHotspot;
    // yHotspot counts up from the bottom row, y_hot down from the top: with cy 32, a yHotspot of
    // 31 gives 0.
    shape.y_hot = picture.cy - 1 - picture.yHotspot;
    for (int y = 0; y < picture.cy; ++y)
        for (int x = 0; x < picture.cx; ++x) {
            const char c = picture.rows[y][x];
            shape.pixels.push_back(c == '#' ? 0xFF000000u : c == 'o' ? 0xFFFFFFFFu : 0u);
        }
    return shape;
}

void set_display_resources(Display *display, const std::string &resources)
{
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(resources.data()), static_cast<int>(resources.size()));
    // Waits until the server has handled the change, so a program that connects afterwards finds
    // the new resources.
    XSync(display, False);
}
