// What a double-click (or Enter) on a line of the found-files list does.
#pragma once

#include "pmwin.h"

// The list box's LN_ENTER, handled for the search dialog.
void dblclick(HWND hwnd, USHORT idList);
