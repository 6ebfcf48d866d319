// A picture as an SVG image: each row's runs of black and of white pixels
// as unit-high rectangles, so that the image scales without blur.
#pragma once

#include <string>

#include "pmres.h"

std::string svg_of(const POINTERRES &picture);
