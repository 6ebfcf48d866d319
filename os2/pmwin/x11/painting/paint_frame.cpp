// Frames, their title bars, system menus and minimise buttons, and menus:
// a frame is a light grey face inside a bevelled border; the title band is
// dark blue while the focus lies in the frame, grey otherwise; a pull-down
// is a raised panel of items.
#include <algorithm>

#include "fonts.h"
#include "frame.h"
#include "icon.h"
#include "look.h"
#include "menu.h"
#include "paint_window.h"
#include "pixel_canvas.h"

namespace {

void paint_frame(const Window &frame)
{
    if (frame.style & WS_MINIMIZED) {
        paint_minimized(frame);
        return;
    }
    std::optional<Canvas> canvas = window_canvas(frame.hwnd);
    if (!canvas) return;
    const Box all = canvas->bounds();
    canvas->fill(all, Colour::Face);
    const Frame *state = frame_of(frame.hwnd);
    const FrameMetrics m = frame_metrics(frame.style, state != nullptr ? state->create_flags : 0);
    if (frame.style & (FS_SIZEBORDER | FS_DLGBORDER)) {
        canvas->bevel(all, Bevel::Window);
        // A sizing border is a band of its own, with an edge inside it too.
        if ((frame.style & FS_SIZEBORDER) && m.border_cx >= 3 && m.border_cy >= 3)
            canvas->bevel(all.inset(static_cast<int>(m.border_cx) - 1, static_cast<int>(m.border_cy) - 1),
                          Bevel::ThinSunken);
    } else if (frame.style & FS_BORDER) {
        canvas->outline(all, Colour::DarkShadow);
    }
}

// The title band shows whether the focus lies in the frame that holds it.
bool band_active(const Window &control)
{
    const Window *frame = find_window(control.parent);
    return frame != nullptr && frame->kind == WindowKind::Frame && frame_active(frame->hwnd);
}

void paint_title_bar(const Window &bar)
{
    std::optional<Canvas> canvas = window_canvas(bar.hwnd);
    if (canvas) title_band(*canvas, canvas->bounds(), bar.text, band_active(bar));
}

// The system menu's button and the minimise button: small raised squares
// on the title band, with a bar across the middle or low in them; sunken
// while the pull-down shows.
void paint_frame_button(const Window &button, const Menu &menu)
{
    std::optional<Canvas> canvas = window_canvas(button.hwnd);
    if (!canvas) return;
    const Box all = canvas->bounds();
    canvas->fill(all, band_active(button) ? Colour::Title : Colour::TitleInactive);
    const int size = std::max(std::min(all.cx, all.cy) - 2, 4);
    const Box square{(all.cx - size) / 2, (all.cy - size) / 2, size, size};
    const bool sunken = menu.pulled != MIT_NONE;
    canvas->fill(square, Colour::Face);
    canvas->bevel(square, sunken ? Bevel::Pressed : Bevel::Raised);
    const int shift = sunken ? 1 : 0;
    const int bar_cx = std::max(size / 2, 3), bar_cy = std::max(size / 8, 2);
    const int bar_x = square.x + (size - bar_cx) / 2 + shift;
    const int bar_y =
        button.id == FID_SYSMENU ? square.y + (size - bar_cy) / 2 : square.bottom() - 3 - bar_cy - size / 6;
    canvas->fill(Box{bar_x, bar_y + shift, bar_cx, bar_cy}, Colour::Text);
}

// An item's text, with an accelerator's name after a tab at the right.
void item_text(const Canvas &canvas, Box box, const MenuEntry &entry, Colour colour)
{
    XftFont *font = dialog_font();
    std::string_view text = entry.text;
    size_t tab = text.find('\t');
    std::string_view keys = tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
    std::string_view name = text.substr(0, tab);
    const int y = box.y + (box.cy - font_height(font)) / 2;
    const Canvas inside = canvas.clipped(box);
    mnemonic_text(inside, box.x, y, name, font, colour);
    if (!keys.empty()) mnemonic_text(inside, box.right() - mnemonic_text_width(font, keys), y, keys, font, colour);
}

void paint_pulldown(const Window &window, const Menu &menu)
{
    std::optional<Canvas> canvas = window_canvas(window.hwnd);
    if (!canvas) return;
    const Box all = canvas->bounds();
    canvas->fill(all, Colour::Face);
    const CharCell cell = dialog_cell();
    for (size_t k = 0; k < menu.items.size(); ++k) {
        const MenuEntry &entry = menu.items[k];
        const Box item = canvas->from_core(menu_item_rect(window, menu, k)).intersect(all.inset(2));
        if (entry.item.afStyle & MIS_SEPARATOR) {
            canvas->bevel(Box{item.x + 2, item.y + item.cy / 2 - 1, item.cx - 4, 2}, Bevel::ThinSunken);
            continue;
        }
        const bool disabled = (entry.item.afAttribute & MIA_DISABLED) != 0;
        const bool hilited = static_cast<SHORT>(k) == menu.cursor && !disabled;
        if (hilited) canvas->fill(item, Colour::Selection);
        Colour colour = hilited ? Colour::SelectionText : Colour::Text;
        if (entry.item.afAttribute & MIA_CHECKED)
            check_mark(*canvas, Box{item.x, item.y, 2 * cell.cx, item.cy}, colour);
        const Box text{item.x + 2 * static_cast<int>(cell.cx), item.y, item.cx - 3 * static_cast<int>(cell.cx),
                       item.cy};
        if (disabled) {
            item_text(*canvas, Box{text.x + 1, text.y + 1, text.cx, text.cy}, entry, Colour::Light);
            colour = Colour::Shadow;
        }
        item_text(*canvas, text, entry, colour);
    }
    canvas->bevel(all, Bevel::Raised);
}

// A menu bar inside a frame: its items side by side on the face.
void paint_menu_bar(const Window &window, const Menu &menu)
{
    std::optional<Canvas> canvas = window_canvas(window.hwnd);
    if (!canvas) return;
    canvas->fill(canvas->bounds(), Colour::Face);
    const CharCell cell = dialog_cell();
    for (size_t k = 0; k < menu.items.size(); ++k) {
        const MenuEntry &entry = menu.items[k];
        const Box item = canvas->from_core(menu_item_rect(window, menu, k));
        const bool hilited = static_cast<SHORT>(k) == menu.pulled;
        if (hilited) canvas->fill(item, Colour::Selection);
        Colour colour = hilited ? Colour::SelectionText : Colour::Text;
        if (entry.item.afAttribute & MIA_DISABLED) colour = Colour::Shadow;
        item_text(*canvas, Box{item.x + static_cast<int>(cell.cx), item.y, item.cx, item.cy}, entry, colour);
    }
}

void paint_menu(const Window &window)
{
    const Menu *menu = menu_of(window.hwnd);
    if (menu == nullptr) return;
    if (is_pulldown(window))
        paint_pulldown(window, *menu);
    else if (is_frame_control(window))
        paint_frame_button(window, *menu);
    else
        paint_menu_bar(window, *menu);
}

} // namespace

void paint_frame_part(const Window &window)
{
    switch (window.kind) {
    case WindowKind::Frame:
        paint_frame(window);
        break;
    case WindowKind::TitleBar:
        paint_title_bar(window);
        break;
    case WindowKind::Menu:
        paint_menu(window);
        break;
    default:
        break;
    }
}
