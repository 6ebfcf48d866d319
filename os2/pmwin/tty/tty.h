// The driver for a terminal, on curses: windows drawn in character cells,
// input from the keyboard and, where the terminal reports it, the mouse.
#pragma once

struct PmDriver;
extern const PmDriver tty_driver;
