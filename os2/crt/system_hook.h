// What a driver may learn of each command the command processor ran.
// Layer-internal.
#pragma once

// Called by system after every command with its text (null when asked
// whether there is a command processor) and the status it returns; null
// when no driver listens.
extern void (*os2_system_hook)(const char *command, int status);
