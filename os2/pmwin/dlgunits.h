// Dialog units: x in quarters of the dialog font's character width, y in
// eighths of its height, converted with the driver's character cell.
#pragma once

#include "pmwin.h"

LONG dialog_x_to_window(LONG x);
LONG dialog_y_to_window(LONG y);
