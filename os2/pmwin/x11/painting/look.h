// What several parts of the driver draw alike: texts with a mnemonic,
// push buttons, title bands, arrows and the exclamation sign; and the state
// that decides how a window looks.
#pragma once

#include <string>
#include <string_view>

#include "pixel_canvas.h"
#include "window.h"

bool has_focus(const Window &window);
// Neither it nor an ancestor inside its top-level window is disabled: a
// frame disabled while a modal dialog runs keeps its controls' looks.
bool enabled(const Window &window);
// The focus lies in the frame.
bool frame_active(HWND frame);
// While one of the driver's own modal windows (a message box) shows, it is
// the active window and no frame of the core is.
void set_driver_window_active(bool active);

// The text cut to fit width, ending in "..." when cut.
std::string fitted(XftFont *font, std::string_view text, int width);
// The text without its '~' marks, the letter after the first one
// underlined; y is the text's top edge.
void mnemonic_text(const Canvas &canvas, int x, int y, std::string_view text, XftFont *font, Colour colour);
int mnemonic_text_width(XftFont *font, std::string_view text);

struct PushLook {
    bool pressed = false;
    bool standard = false; // the default button: a dark outline round it
    bool focused = false;
    bool usable = true;
};
void push_button(const Canvas &canvas, Box box, std::string_view label, const PushLook &look);

// A title band filling the box: the title centred, in the active window's
// colours or the others'.
void title_band(const Canvas &canvas, Box box, std::string_view title, bool active);

enum class Direction { Up, Down, Left, Right };
// A small solid triangle pointing that way, centred in the box.
void arrow(const Canvas &canvas, Box box, Direction direction, Colour colour);
// A tick, three pixels thick, centred in the box.
void check_mark(const Canvas &canvas, Box box, Colour colour);
// A yellow triangle with a black "!" filling the box.
void exclamation_sign(const Canvas &canvas, Box box);
