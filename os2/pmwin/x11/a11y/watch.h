// The events that tell the bus what changed. The core tells drivers
// nothing of a control's state, so what a client was told is kept here and
// compared with the core's state: focus, activation and check marks soon
// after they change, texts and lines at most a few times a second, so
// that a search that sets the status line for every file and adds line
// after line sends a few events a second, not thousands.
#pragma once

// The program was registered: what shows now is what clients find first.
void watch_begin();
void watch_end();
// Looks for changes where it is time to; at_once before the program waits
// for input, when what is shown then should be told without delay.
void watch_changes(bool at_once);
