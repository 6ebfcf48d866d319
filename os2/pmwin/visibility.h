// Whether a window can be seen, and showing or hiding one.
#pragma once

#include "window.h"

// It and every ancestor up to the desktop have WS_VISIBLE.
bool is_showing(const Window &window);
void set_visible(HWND hwnd, bool visible);
