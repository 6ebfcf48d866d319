// What the program starts while the driver's screen is on its terminal:
// sessions that need a terminal run there when there is no display to open
// a terminal window on, and the command processor's commands have their
// output kept, since it would land on the dialog.
#pragma once

namespace tty {

// From now on such sessions run in the foreground here, the driver's
// screen put away meanwhile and drawn again after, and commands write into
// the kept output rather than on the screen.
void tty_sessions_on();
// Sessions run detached again, and commands on standard output.
void tty_sessions_off();

} // namespace tty
