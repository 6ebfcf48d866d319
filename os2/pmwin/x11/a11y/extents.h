// Where a node shows on the screen, in the root window's pixels from its
// top-left corner, as AT-SPI's Component interface gives it.
#pragma once

#include "node.h"

struct Extents {
    int x = 0, y = 0, cx = 0, cy = 0;
};

// AT-SPI's CoordType: the screen's, or the top-level window's.
enum class Coords : uint32_t { Screen = 0, Window = 1, Parent = 2 };

Extents extents_of(const Node &node, Coords coords);
