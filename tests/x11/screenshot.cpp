#include "screenshot.h"

#include <filesystem>
#include <fstream>

// GoogleTest before Xlib, whose macros would change its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <deque>
#include <optional>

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

// The bits of a resource id that its client picks, the same for every
// client of a server; the others tell the client. The server says them only
// when a connection is set up, which Xlib keeps to itself.
unsigned long client_chosen_bits(const char *display_name)
{
    xcb_connection_t *connection = xcb_connect(display_name, nullptr);
    unsigned long bits = 0;
    if (xcb_connection_has_error(connection) == 0) bits = xcb_get_setup(connection)->resource_id_mask;
    xcb_disconnect(connection);
    return bits;
}

std::vector<::Window> children_of(Display *display, ::Window window)
{
    ::Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return {};
    std::vector<::Window> out(children, children + count);
    if (children != nullptr) XFree(children);
    return out;
}

// A viewable top-level window: the root's child, with its border.
struct TopLevel {
    RootRect place;
    // It and the windows in it down to those that name their process (a
    // frame holds its client's window, a program's window its own).
    std::vector<::Window> windows;
    bool of_program = false;
};

// The root's viewable children, bottom-most first, and which of them are
// the program's: one in which a window names the program's process, or one
// made by the same client as such a window (its pull-downs name none).
std::vector<TopLevel> top_levels(Display *display, pid_t program, unsigned long chosen_bits)
{
    std::vector<TopLevel> tops;
    std::optional<unsigned long> client;
    for (::Window window : children_of(display, DefaultRootWindow(display))) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) continue;
        TopLevel top;
        top.place = RootRect{attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                             attributes.height + 2 * attributes.border_width};
        std::deque<::Window> pending{window};
        while (!pending.empty()) {
            const ::Window w = pending.front();
            pending.pop_front();
            top.windows.push_back(w);
            if (std::optional<pid_t> pid = window_owner(display, w)) {
                if (*pid == program) {
                    top.of_program = true;
                    client = w & ~chosen_bits;
                }
                continue;
            }
            for (::Window child : children_of(display, w))
                pending.push_back(child);
        }
        tops.push_back(std::move(top));
    }
    for (TopLevel &top : tops)
        for (::Window w : top.windows)
            top.of_program = top.of_program || (client && (w & ~chosen_bits) == *client);
    return tops;
}

Image read_root(Display *display, const RootRect &rect)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.cx),
                              static_cast<unsigned>(rect.cy), AllPlanes, ZPixmap);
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

bool on_screen(const XClient &x, const RootRect &rect)
{
    RootRect root = x.root();
    return rect.cx > 0 && rect.cy > 0 && rect.x >= 0 && rect.y >= 0 && rect.right() <= root.cx &&
           rect.bottom() <= root.cy;
}

} // namespace

Image screenshot(const XClient &x, const RootRect &rect)
{
    return on_screen(x, rect) ? read_root(x.display(), rect) : Image{};
}

Image screenshot(const XClient &x, const RootRect &rect, pid_t program)
{
    if (!on_screen(x, rect)) return {};
    Display *display = x.display();
    const unsigned long chosen_bits = client_chosen_bits(DisplayString(display));
    // The windows and the pixels as they were at one moment.
    XGrabServer(display);
    const std::vector<TopLevel> tops = top_levels(display, program, chosen_bits);
    Image picture = read_root(display, rect);
    XUngrabServer(display);
    XFlush(display);
    if (picture.empty()) return picture;

    // Each point belongs to the uppermost window there.
    std::vector<bool> shown(static_cast<size_t>(rect.cx) * rect.cy, false);
    for (const TopLevel &top : tops) {
        const int left = std::max(top.place.x, rect.x), right = std::min(top.place.right(), rect.right());
        const int upper = std::max(top.place.y, rect.y), lower = std::min(top.place.bottom(), rect.bottom());
        for (int y = upper; y < lower; ++y)
            for (int x = left; x < right; ++x)
                shown[static_cast<size_t>(y - rect.y) * rect.cx + (x - rect.x)] = top.of_program;
    }
    for (int y = 0; y < rect.cy; ++y)
        for (int x = 0; x < rect.cx; ++x)
            if (!shown[static_cast<size_t>(y) * rect.cx + x]) picture.leave_out(x, y);
    return picture;
}

bool save_ppm(const Image &picture, const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.cx() << ' ' << picture.cy() << "\n255\n";
    for (int row = 0; row < picture.cy(); ++row) {
        for (int column = 0; column < picture.cx(); ++column) {
            // A point left out shows magenta, which the dialog never draws.
            Rgb colour = picture.counts(column, row) ? picture.at(column, row) : Rgb{255, 0, 255};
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
