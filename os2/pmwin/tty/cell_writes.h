// Writes into a curses window (a canvas or the screen) that keep every
// double-width character whole. Curses draws such a character over two
// cells and loses its place on the line when one half is overwritten
// alone, so a write over either half blanks the other, and a copy whose
// edge cuts one blanks the half it keeps.
#pragma once

#include "curses_host.h"

#include "cells.h"

namespace tty {

// A character of one cell (line-drawing characters too).
void put_cell(WINDOW *window, int row, int col, chtype ch);
// A character with its combining marks, over one cell or two; one of two
// cells must fit on the window's row.
void put_wide(WINDOW *window, int row, int col, const cchar_t &ch, int cells);
// The window was erased, resized or is about to be deleted.
void forget_cells(WINDOW *window);
// The cells of `from` from (row, col) on onto the rectangle `to` of `onto`,
// over what was there.
void copy_cells(WINDOW *from, Cell origin, WINDOW *onto, const CellRect &to);

} // namespace tty
