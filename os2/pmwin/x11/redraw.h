// Which windows a repaint covers, and the part of a back buffer that the
// screen does not show yet.
#pragma once

#include <algorithm>
#include <set>

#include "window.h"

// The part of a back buffer drawn since it was last shown, in the shell's
// X coordinates.
struct Damage {
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;

    void add(int x, int y, int cx, int cy)
    {
        if (cx <= 0 || cy <= 0) return;
        if (!any) {
            *this = Damage{true, x, y, x + cx, y + cy};
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + cx);
        bottom = std::max(bottom, y + cy);
    }
};

// A window drawn again covers its children and the siblings above it that
// it overlaps, so they are drawn again after it: the windows to draw when
// those given were painted.
std::set<HWND> windows_to_draw(const std::set<HWND> &painted);
