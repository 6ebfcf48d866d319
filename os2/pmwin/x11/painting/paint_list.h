// The list box: its lines in the list font, the selection, the cursor line
// and its scroll bars.
#pragma once

#include "driver.h"
#include "window.h"

// For driver.h's list_metrics entry: a line of the list font, one of its
// characters as the scroll step, scroll bars as thick as an arrow button, and
// the room left before the text.
ListMetrics x11_list_metrics(HWND hwnd);
void paint_list(const Window &window);
