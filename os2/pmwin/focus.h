// Focus, activation and enabling as the rest of the core uses them.
#pragma once

#include "window.h"

// Neither it nor an ancestor is disabled: a window that does not take input
// gets no mouse or key message.
bool takes_input(const Window &window);
// A top-level window became visible: it is the active window now.
void activate_shown(HWND hwnd);
// The nearest ancestor whose parent is the desktop; NULLHANDLE outside the
// desktop's tree.
HWND top_level_of(HWND hwnd);
