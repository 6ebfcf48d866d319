/*
 * Copies a rectangle of the root window into an Image, converting each server pixel to 8-bit RGB,
 * and writes such pictures to disk for failed checks. An empty Image stands for a failed read;
 * keep_for_failure answers it with a placeholder text instead of a path.
 */
#include "screenshot.h"

#include <filesystem>
#include <fstream>

// GoogleTest before Xlib, whose macros would change its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Where a colour channel lies in a pixel: its mask's lowest bit, and its
// width, so that any true-colour visual reads alike.
std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    // With no bit set in the mask, the loop below would find nothing to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    unsigned long top = mask >> shift;
    // Scales a channel of any width to 0..255. For mask 0xf800, shift is 11 and top is 31, so a
    // field of 31 gives 255 and one of 16 gives 4080 / 31 = 131.
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

} // namespace

Image screenshot(const XClient &x, const RootRect &rect)
{
    RootRect root = x.root();
    // XGetImage answers a rectangle reaching past the screen with a BadMatch error, which Xlib's
    // default handler ends the process on, so the bounds are checked first.
    if (rect.cx <= 0 || rect.cy <= 0 || rect.x < 0 || rect.y < 0 || rect.right() > root.cx || rect.bottom() > root.cy)
        return {};
    XImage *image = XGetImage(x.display(), DefaultRootWindow(x.display()), rect.x, rect.y,
                              static_cast<unsigned>(rect.cx), static_cast<unsigned>(rect.cy), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    Image picture(rect.cx, rect.cy);
    for (int row = 0; row < rect.cy; ++row) {
        for (int column = 0; column < rect.cx; ++column) {
            unsigned long pixel = XGetPixel(image, column, row);
            picture.set(column, row,
                        Rgb{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                            channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return picture;
}

bool save_ppm(const Image &picture, const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.cx() << ' ' << picture.cy() << "\n255\n";
    for (int row = 0; row < picture.cy(); ++row) {
        for (int column = 0; column < picture.cx(); ++column) {
            Rgb colour = picture.at(column, row);
            out.put(static_cast<char>(colour.r)).put(static_cast<char>(colour.g)).put(static_cast<char>(colour.b));
        }
    }
    return out.good();
}

std::string keep_for_failure(const Image &picture, const std::string &what)
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "picture";
    // Parameterised tests have slashes in their names, which the path would take for directories.
    for (char &c : name)
        if (c == '/') c = '_';
    std::error_code ignored;
    // A failure here is not reported by itself: save_ppm then cannot open its file.
    std::filesystem::create_directories(X11_TEST_OUTPUT, ignored);
    std::string path = std::string(X11_TEST_OUTPUT) + "/" + name + "." + what + ".ppm";
    if (picture.empty() || !save_ppm(picture, path)) return "(no picture could be kept)";
    return path;
}
