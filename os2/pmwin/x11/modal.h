// A modal window's own event loop (message boxes): its events go to its
// handler; meanwhile the program's other windows still show, messages that
// other processes send are served, and input to the other windows is
// dropped.
#pragma once

#include "xlib.h"

#include <functional>

// Runs until handle returns false, or answered() true (the box was
// answered from the accessibility bus). Events of xwin (and of its
// children) reach handle; so do key presses while xwin has the focus.
void run_modal(XWindow xwin, const std::function<bool(XEvent &)> &handle, const std::function<bool()> &answered);
