// Painting each built-in class from the core's state.
#pragma once

#include "curses_host.h"

#include <string>

#include "driver.h"
#include "window.h"

namespace tty {

// Draws the window into its canvas from its state in the core.
void paint_window(HWND hwnd);
// For the driver's list_metrics entry: the list box in character cells.
ListMetrics tty_list_metrics(HWND hwnd);
// Frames, title bars and menus.
void paint_frame_part(const Window &window);

// A minimised frame's title line at a row of the screen, from a column;
// the answer is the number of columns it took.
int draw_minimized(WINDOW *screen, int row, int col, const Window &frame);

// A push button's label as drawn in a button of that many columns, and the
// column where its text begins.
struct PushLabel {
    std::string text;
    int col;
    int text_col;
};
PushLabel push_label(const Window &button, int cols);

// The text as shown: without the '~' that marks a mnemonic.
std::string without_mnemonic(const std::string &text);

} // namespace tty
