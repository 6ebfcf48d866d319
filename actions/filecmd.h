// The File Command dialog: one typed command run on every selected file.
#pragma once

#include "pmwin.h"

MRESULT SEARCHDLGPROC2(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
