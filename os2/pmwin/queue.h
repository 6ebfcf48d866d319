// The message queue as the rest of the core uses it.
#pragma once

#include "pmwin.h"

void queue_forget_window(HWND hwnd);
void queue_clear();
