// The one way the program shows a message: a modal box with the program's
// notice caption, the exclamation sign and OK.
#pragma once

#include "pmwin.h"

extern const char szNotice[];

USHORT ShowMsg(HWND hwndOwner, const char *text);
