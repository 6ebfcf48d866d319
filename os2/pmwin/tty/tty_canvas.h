// Every top-level window paints into a canvas of its own, a curses pad as
// large as the window's cells; the screen is composed from the canvases in
// the core's z-order, over the part of the desktop in view (view.h). So a
// window that repaints never draws over the ones above it, and a window off
// the screen or larger than it is only clipped.
#pragma once

#include "curses_host.h"

#include <optional>
#include <string_view>

#include "cells.h"
#include "pmwin.h"
#include "text_cells.h"

namespace tty {

// Where a window is on the desktop, in cells; its ancestors do not clip it.
CellRect window_cells(HWND hwnd);

// A window's part of its top-level window's canvas: draw at rows and
// columns counted from the window's top-left cell; what falls outside the
// window or outside its ancestors is not drawn.
class Surface {
public:
    Surface(WINDOW *pad, CellRect area, CellRect clip) : pad_(pad), area_(area), clip_(clip) {}
    int cols() const { return area_.cols(); }
    int rows() const { return area_.rows(); }
    bool empty() const { return area_.empty(); }
    void put(int row, int col, chtype ch) const;
    // A text's glyphs in at most `width` cells (terminal_encoding()); a
    // double-width character that does not fit shows its first half blank.
    void text(int row, int col, std::string_view text, chtype attr, int width) const;
    // One glyph of a text; one that the window cuts shows blank.
    void glyph(int row, int col, std::string_view text, const Glyph &piece, chtype attr) const;
    void fill(int row, int col, int count, chtype ch) const;
    void fill_all(chtype ch) const;
    void box(chtype attr) const;

private:
    WINDOW *pad_;
    CellRect area_; // the window, in the pad's cells
    CellRect clip_; // what may be drawn, in the pad's cells
};

// Nothing for a window that is not part of a shown top-level window.
std::optional<Surface> surface_of(HWND hwnd);

// Top-level windows come, go and move; the canvas follows.
void canvas_follow(HWND topLevel);
void canvas_forget(HWND topLevel);
void canvas_forget_all();

// Something on the screen changed.
void screen_changed();
// Draws the windows painted since the last time and sends the screen to the
// terminal. Now: before waiting for input. Paced: during busy work, at most
// every few tens of milliseconds, so that painting costs little.
enum class Flush { Now, Paced };
void screen_flush(Flush when);

// A modal box of the driver's own, drawn above every window while it is
// set; nullptr clears it.
void screen_overlay(WINDOW *pad, CellRect at);

} // namespace tty
