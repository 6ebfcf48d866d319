// Reads back an 8-bit PNG image, grey with alpha or RGB with alpha, through
// zlib: a reader apart from the program's writer, to check what it wrote and
// what other tools draw.
#pragma once

#include <string>

#include "icon_raster.h"

struct PngImage {
    bool ok = false;
    std::string error; // why it is not ok
    // Pixels as grey and alpha; a colour image's pixel is grey where its
    // red, green and blue are alike, and then `grey_only` stays true.
    Raster raster;
    bool grey_only = true;
};

PngImage read_png(const std::string &bytes);
