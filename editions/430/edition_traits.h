// Edition 4.30, the whole program: every trait has its value in traits.h.
#pragma once

#include "traits.h"

inline constexpr EditionTraits edition{};
