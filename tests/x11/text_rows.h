// The lines of text a picture of a list box shows, found by their pixels:
// a text row is a run of pixel rows with dark pixels inside the box's
// interior. The interior leaves out borders (lines along a whole side) and
// the scroll bars, found by the colour of their troughs and buttons: after
// the background, the colour the box shows most.
#pragma once

#include <vector>

#include "screenshot.h"

struct TextRow {
    int top = 0, bottom = 0; // its first and last pixel row
    int left = 0, right = 0; // its leftmost and rightmost dark pixel's column
};

// Darker than this counts as a text pixel; anti-aliased glyphs have stems
// far darker.
inline constexpr int DARK = 100;

// Top to bottom, in the picture's pixels.
std::vector<TextRow> text_rows(const Image &box);
