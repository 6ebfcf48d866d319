// A found file that is no longer there, or another in its place: what every
// action says instead of acting on it.
#pragma once

#include "pmwin.h"

void say_not_found_file(HWND hwnd, const char *path);
