// Pictures of the screen, taken from the root window as a user would see
// it, and kept as PPM files when a check on them fails.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "x_client.h"

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;

    bool operator==(const Rgb &) const = default;
    // Perceived brightness, 0 to 255.
    int brightness() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

class Image {
public:
    Image() = default;
    Image(int cx, int cy)
        : cx_(cx), cy_(cy), pixels_(static_cast<size_t>(cx) * cy), counted_(static_cast<size_t>(cx) * cy, true)
    {
    }

    int cx() const { return cx_; }
    int cy() const { return cy_; }
    bool empty() const { return pixels_.empty(); }
    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }
    // Whether a point counts: a picture of one program's windows leaves out
    // every point that none of them shows, and a check counts nothing there
    // (no ink, no colour, no change). A point left out holds black.
    bool counts(int x, int y) const { return counted_[index(x, y)]; }
    void leave_out(int x, int y)
    {
        counted_[index(x, y)] = false;
        pixels_[index(x, y)] = Rgb{};
    }

    // The same size, the same points left out and the same colour at every
    // other point.
    bool operator==(const Image &) const = default;

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * cx_ + x; }

    int cx_ = 0, cy_ = 0;
    std::vector<Rgb> pixels_;
    std::vector<bool> counted_;
};

// What the screen shows in a rectangle of the root; empty when it cannot be
// read (a rectangle off the screen).
Image screenshot(const XClient &x, const RootRect &rect);
// What the windows of one program (its process id) show there: a point
// counts where the uppermost top-level window is one of the program's, or
// a window manager's frame round one, and is left out where another
// client's window (a message box, a notification) or the bare root lies.
Image screenshot(const XClient &x, const RootRect &rect, pid_t program);

// Writes the picture as a binary PPM, the points left out in magenta;
// false when it cannot.
bool save_ppm(const Image &picture, const std::string &path);
// Keeps a picture for a failed check in the tests' output directory, named
// after the running test and what it shows; answers where it went.
std::string keep_for_failure(const Image &picture, const std::string &what);
