// Saving the list of found files to the save file.
#pragma once

#include "pmwin.h"

void SaveList(HWND hwnd);
