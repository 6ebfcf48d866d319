// The profile: browse program, editor and two start-up switches, read once.
#pragma once

#include "pmwin.h"

void ReadProfile(HWND hwndOwner, const char *name);
