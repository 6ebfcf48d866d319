// What a driver may do with the sessions the program starts. Layer-internal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "os2def.h"

// Called after every DosStartSession with the record's title, program name
// and inputs (null where the record has none) and the result; null when no
// driver listens.
extern void (*os2_session_hook)(PCSZ title, PCSZ program, PCSZ inputs, USHORT result);

// Set by a driver that owns the program's terminal: a session that needs a
// terminal and gets no emulator window is handed to it, to run argv on that
// terminal and return NO_ERROR and the process id once it ran, or why it
// could not be run. Null otherwise: such sessions then run detached without
// a terminal.
extern USHORT (*os2_terminal_hook)(const std::vector<std::string> &argv, pid_t &pid);
