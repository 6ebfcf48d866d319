// The X server's events as the core's input: the mouse and the keys as
// queued messages, and what the server says about the shells.
#pragma once

#include "xlib.h"

#include "driver.h"

// Delivers every event that waits; with Block, waits first until there
// is one (painting what is pending before the wait).
InputState x11_read_input(InputWait wait);

// One event that is no input: exposure, the shell's place and mapping,
// the window manager's requests, selections, messages of other processes.
// False for an input event, which it leaves alone.
bool handle_non_input(XEvent &event);
