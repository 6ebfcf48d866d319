// Whether the dialog's status line shows a text, told by its pixels: the
// dark pixels of the line span as wide as the text's ink in the dialog
// font. Texts the program shows there differ widely in width.
#pragma once

#include <string>

#include "screenshot.h"
#include "x_client.h"

// The width of the text's ink in the dialog's font; 0 without the font.
int ink_width(Display *display, const std::string &text);
// The span of the dark pixels in a picture of one line of text; 0 when
// none is dark.
int dark_span(const Image &line);
// Anti-aliased edges may fall on either side of the darkness threshold.
inline constexpr int INK_SLACK = 2;
