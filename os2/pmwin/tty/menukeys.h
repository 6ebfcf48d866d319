// The keyboard in an open pull-down: the arrows move a cursor over its
// items, Enter or Space chooses one, Escape closes it. The choice is the
// core's, through MM_SELECTITEM, so disabled items stay unchosen.
#pragma once

#include "cells.h"
#include "pmwin.h"

namespace tty {

// The pull-down that shows, if one does.
HWND open_pulldown();
// The item the cursor is on, or MIT_NONE.
SHORT pulldown_cursor(HWND pulldown);
// A pull-down was shown: its cursor starts on its first choosable item.
void pulldown_shown(HWND pulldown);
// A key while a pull-down is open; every key is the menu's then.
void pulldown_key(HWND pulldown, int code);
// The pointer moved to a cell: over an item, the cursor follows it.
void pulldown_hover(HWND pulldown, Cell cell);

}  // namespace tty
