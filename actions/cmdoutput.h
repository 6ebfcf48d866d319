// The window that shows what the File Command dialog's commands wrote, where
// nobody would see it on standard output.
#pragma once

#include "pmwin.h"

// Shows the output the command processor kept since the last time, one list
// line per line of it, until the user presses OK; nothing when none was kept.
void show_command_output(HWND hwndOwner);
