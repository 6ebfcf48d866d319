// A raster as a PNG file: 8-bit grey with alpha, its pixels in stored
// (uncompressed) deflate blocks, which every reader takes and which need no
// compression library; an icon is a few kilobytes all the same.
#pragma once

#include <string>

#include "icon_raster.h"

std::string png_of(const Raster &raster);
