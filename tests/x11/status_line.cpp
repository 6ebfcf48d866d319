/*
 * Gives a text's width in pixels, once as the font predicts it and once as a picture shows it, for
 * comparison.
 */
#include "status_line.h"

#include <algorithm>

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include "search_dialog.h"
#include "text_rows.h"

int ink_width(Display *display, const std::string &text)
{
    XftFont *font = XftFontOpenName(display, DefaultScreen(display), DIALOG_FONT);
    if (font == nullptr) return 0;
    XGlyphInfo extents{};
    // Each byte counts as one Latin-1 character; the width read below is the ink's, not the
    // advance in xOff.
    XftTextExtents8(display, font, reinterpret_cast<const FcChar8 *>(text.data()), static_cast<int>(text.size()),
                    &extents);
    XftFontClose(display, font);
    return extents.width;
}

int dark_span(const Image &line)
{
    int left = line.cx(), right = -1;
    for (int y = 0; y < line.cy(); ++y)
        for (int x = 0; x < line.cx(); ++x)
            if (line.counts(x, y) && line.at(x, y).brightness() < DARK) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Both end columns count, gaps included: dark points at columns 3 and 10 give 8.
    return right < 0 ? 0 : right - left + 1;
}
