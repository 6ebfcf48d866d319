// The window under a point, as the core's own tree has it.
#pragma once

#include "pmwin.h"
#include "window.h"

// The innermost visible window of this process under a point of the
// desktop, HWND_DESKTOP where none is. Mouse input reaches only this
// process's windows, so it takes this rather than asking the driver.
HWND own_window_at(POINTL desktopPoint);

// A group box only frames the controls inside it, so a point over it is
// over what lies beneath.
bool lets_points_through(const Window &window);
