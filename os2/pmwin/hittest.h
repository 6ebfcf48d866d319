// The window under a point, as the core's own tree has it.
#pragma once

#include "pmwin.h"

// The innermost visible window of this process under a point of the
// desktop, HWND_DESKTOP where none is. Mouse input reaches only this
// process's windows, so it takes this rather than asking the driver.
HWND own_window_at(POINTL desktopPoint);
