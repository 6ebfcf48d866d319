// Pictures of the screen, taken from the root window as a user would see
// it, and kept as PPM files when a check on them fails.
#pragma once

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
    Image(int cx, int cy) : cx_(cx), cy_(cy), pixels_(static_cast<size_t>(cx) * cy) {}

    int cx() const { return cx_; }
    int cy() const { return cy_; }
    bool empty() const { return pixels_.empty(); }
    Rgb at(int x, int y) const { return pixels_[static_cast<size_t>(y) * cx_ + x]; }
    void set(int x, int y, Rgb colour) { pixels_[static_cast<size_t>(y) * cx_ + x] = colour; }

    // The same size and the same colour at every point.
    bool operator==(const Image &) const = default;

private:
    int cx_ = 0, cy_ = 0;
    std::vector<Rgb> pixels_;
};

// What the screen shows in a rectangle of the root; empty when it cannot be
// read (a rectangle off the screen).
Image screenshot(const XClient &x, const RootRect &rect);

// Writes the picture as a binary PPM; false when it cannot.
bool save_ppm(const Image &picture, const std::string &path);
// Keeps a picture for a failed check in the tests' output directory, named
// after the running test and what it shows; answers where it went.
std::string keep_for_failure(const Image &picture, const std::string &what);
