/*
 * Opens the two fonts and keeps them, with the dialog font's character cell, for the accessors at
 * the end. fonts_open() must have succeeded first: until then the fonts are null and the cell is
 * zero by zero.
 */
#include "fonts.h"

#include <cstdio>

#include "display.h"

namespace {

XftFont *dialog = nullptr;
XftFont *list = nullptr;
CharCell cell{0, 0};

// The pattern's best match; failing that, whatever font fontconfig has, so
// that a machine with any font at all can show the dialog.
XftFont *open_font(const char *pattern)
{
    const XHost &host = x_host();
    if (XftFont *font = XftFontOpenName(host.display, host.screen, pattern)) return font;
    fprintf(stderr, "pmwin: no font matches \"%s\"; taking any font\n", pattern);
    return XftFontOpenName(host.display, host.screen, "");
}

CharCell measure(XftFont *font)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int count = sizeof letters - 1;
    XGlyphInfo extents{};
    XftTextExtents8(x_display(), font, reinterpret_cast<const FcChar8 *>(letters), count, &extents);
    // Adding half the count rounds to the nearest pixel: 52 letters taking 345 pixels give (345 +
    // 26) / 52 = 7, where plain division gives 6.
    LONG cx = (extents.xOff + count / 2) / count;
    return CharCell{cx > 0 ? cx : 1, font->ascent + font->descent > 0 ? font->ascent + font->descent : 1};
}

} // namespace

bool fonts_open()
{
    dialog = open_font("sans-serif:size=9");
    list = open_font("monospace:size=10");
    if (dialog == nullptr || list == nullptr) {
        fprintf(stderr, "pmwin: fontconfig finds no font to show the dialog with\n");
        // One of the two may have been opened; fonts_close() skips the null one and resets both,
        // so it may be called again.
        fonts_close();
        return false;
    }
    cell = measure(dialog);
    return true;
}

void fonts_close()
{
    Display *display = x_display();
    if (dialog != nullptr) XftFontClose(display, dialog);
    if (list != nullptr) XftFontClose(display, list);
    dialog = list = nullptr;
}

XftFont *dialog_font() { return dialog; }

XftFont *list_font() { return list; }

CharCell dialog_cell() { return cell; }
