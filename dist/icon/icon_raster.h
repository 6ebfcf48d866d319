// The program's icon picture as the pixels of an image of any size, for the
// desktop's icon theme.
#pragma once

#include <cstdint>
#include <vector>

#include "pmres.h"

struct GreyAlpha {
    uint8_t grey;  // 0 black, 255 white
    uint8_t alpha; // 0 transparent, 255 opaque
};

// Rows from the top, each `width` pixels from the left.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<GreyAlpha> pixels;
    const GreyAlpha &at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The picture scaled to width by height. Each pixel is the average of the
// picture's pixels it covers, weighted by the area covered, so whole-number
// scales keep the picture's hard edges and the others blend the edges that
// fall inside a pixel.
Raster render_picture(const POINTERRES &picture, int width, int height);
