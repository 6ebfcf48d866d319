// The terminal's keys and mouse as the platform's input messages.
#pragma once

#include "../driver.h"

namespace tty {

// Poll takes what has arrived; Block first brings the screen up to date,
// then waits for a key, a mouse event or a change of the terminal's size.
InputState tty_read_input(InputWait wait);

} // namespace tty
