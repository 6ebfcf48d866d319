/*
 * Converts the template's dialog units into root pixels from the font cell and the shell's place.
 * locate_dialog works out the two client offsets, first by a guess and then from the list box's
 * window, and place_of relies on them for every control.
 */
#include "search_dialog.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int LIST_BOX = 110;
constexpr int LIST_MARGIN = 60;

} // namespace

const DialogItem &dialog_item(int id)
{
    for (const DialogItem &item : SEARCH_DIALOG)
        if (item.id == id && id != 50) return item;
    throw std::out_of_range("no control " + std::to_string(id) + " of its own in the search dialog");
}

std::optional<FontCell> dialog_font_cell(Display *display)
{
    XftFont *font = XftFontOpenName(display, DefaultScreen(display), DIALOG_FONT);
    if (font == nullptr) return std::nullopt;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int count = sizeof letters - 1;
    XGlyphInfo extents{};
    XftTextExtents8(display, font, reinterpret_cast<const FcChar8 *>(letters), count, &extents);
    // Adding half the count rounds to the nearest pixel: an advance of 400 over 52 letters gives
    // 426 / 52 = 8, where plain division would give 7.
    FontCell cell{(extents.xOff + count / 2) / count, font->ascent + font->descent};
    XftFontClose(display, font);
    return cell;
}

RootRect DialogOnScreen::place_of(const DialogItem &item) const
{
    int left = shell.x + client_left + dx(item.x);
    // Template y counts upwards to the control's lower edge, while root y grows downwards, so its
    // height comes off too. With a cell 16 high, the list box's top lies 106 + 120 = 226 pixels
    // above the client's bottom.
    int top = shell.bottom() - client_bottom - dy(item.y) - dy(item.cy);
    int width = item.id == LIST_BOX ? shell.cx - LIST_MARGIN : dx(item.cx);
    return RootRect{left, top, width, dy(item.cy)};
}

std::optional<DialogOnScreen> locate_dialog(const XClient &x, XWindowId shell, FontCell cell)
{
    std::optional<RootRect> shell_place = x.place(shell);
    if (!shell_place) return std::nullopt;
    DialogOnScreen dialog{cell, *shell_place, 0, 0};
    // A first guess, with borders alike on every side, is close enough to
    // find the list box, which is large; its window then tells exactly.
    dialog.client_left = (shell_place->cx - dialog.dx(DIALOG_CX)) / 2;
    dialog.client_bottom = dialog.client_left;
    const DialogItem &list = dialog_item(LIST_BOX);
    RootRect guess = dialog.place_of(list);
    XWindowId found = x.window_at(guess.centre_x(), guess.centre_y());
    std::optional<RootRect> list_place = x.place(found);
    // The guessed size does not depend on the client offsets, so it must match exactly even while
    // the position is approximate.
    if (!list_place || list_place->cx != guess.cx || list_place->cy != guess.cy) return std::nullopt;
    // Solves place_of's sums for the offsets, so that the list box's place comes out where its
    // window was found.
    dialog.client_left = list_place->x - shell_place->x - dialog.dx(list.x);
    dialog.client_bottom = shell_place->bottom() - list_place->bottom() - dialog.dy(list.y);
    return dialog;
}
