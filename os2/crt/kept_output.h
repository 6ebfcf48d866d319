// The commands' output that system keeps for the program to show, where
// nobody would see it on standard output. Layer-internal.
#pragma once

#include <cstddef>

// Set by a driver whose windows are on a display: there a standard output
// that is no terminal is seen by nobody, so its commands' output is kept.
extern bool os2_windows_on_display;
// Set by a driver that draws its windows on the program's own terminal:
// what a command wrote to standard output would land on them, so it is kept.
extern bool os2_screen_on_terminal;

namespace crt {

// Whether the commands system runs now have their output kept.
bool output_kept();

// Adds bytes of a command's output; what passes the kept size is counted
// as cut, not kept.
void keep_output(const char *bytes, size_t size);

} // namespace crt
