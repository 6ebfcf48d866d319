// The search dialog's procedure.
#pragma once

#include "pmwin.h"

MRESULT SEARCHDLGPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
