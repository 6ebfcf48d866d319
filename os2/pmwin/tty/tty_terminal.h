// The curses session: opening and restoring the terminal, also when the
// program dies, and the attributes that each part of a window is drawn in.
#pragma once

#include "curses_host.h"

#include "os2def.h"

namespace tty {

// False, with the reason on stderr, where there is no usable terminal.
bool terminal_open();
// Puts the terminal back as it was; harmless when it is not open.
void terminal_close();

// Hands the terminal to another program for a while: curses and the mouse
// reports off, the terminal in its own modes, and a suspend stopping this
// program with the other one, as one job.
void terminal_leave();
// Takes it back as it was left; the screen must then be drawn whole.
void terminal_return();

// The desktop's size in the driver's units, from the terminal's size.
LONG desktop_cx();
LONG desktop_cy();

// What a cell shows, drawn in colour where the terminal has colours and in
// reverse, bold, underline and dim where it has not.
enum class Look {
    Desktop,
    Dialog,
    Title,
    Entry,
    EntrySelected,
    Focus,
    DefaultButton,
    List,
    ListSelected,
    Menu,
    MenuCursor,
    Disabled,
    MessageBox,
    Count,
};
chtype look(Look what);

} // namespace tty
