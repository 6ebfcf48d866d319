// The pointer's shape as the X server shows it, watched from outside the
// program (the XFixes extension): each change of the cursor on the screen,
// whichever window or grab it comes from, with the picture it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "x_client.h"

struct PointerShape {
    unsigned long serial = 0; // the server's name for one cursor
    int cx = 0, cy = 0, x_hot = 0, y_hot = 0;
    std::vector<std::uint32_t> pixels; // ARGB, row by row

    bool same_picture(const PointerShape &other) const
    {
        return cx == other.cx && cy == other.cy && x_hot == other.x_hot && y_hot == other.y_hot &&
               pixels == other.pixels;
    }
};

class CursorWatch {
public:
    explicit CursorWatch(const std::string &display);
    ~CursorWatch();
    CursorWatch(const CursorWatch &) = delete;
    CursorWatch &operator=(const CursorWatch &) = delete;

    // False without the server's XFixes.
    bool watching() const { return watching_; }
    // The shape shown now.
    PointerShape now() const;
    // Forgets the changes seen so far; the next ones count from here.
    void restart();
    // Every change since the last restart, in order; a change to the shape
    // already shown is none.
    const std::vector<PointerShape> &changes();
    // Waits until count changes have come since the restart; false (and a
    // failure) when they do not.
    bool await_changes(size_t count);

private:
    void take_events();

    Display *display_ = nullptr;
    bool watching_ = false;
    int first_event_ = 0;
    unsigned long last_ = 0;
    std::vector<PointerShape> changes_;
};
