// Sessions that need a terminal, run on the driver's own terminal when
// there is no display to open a terminal window on.
#pragma once

namespace tty {

// From now on such sessions run in the foreground here, the driver's
// screen put away meanwhile and drawn again after.
void tty_sessions_on();
// They run detached again.
void tty_sessions_off();

}  // namespace tty
