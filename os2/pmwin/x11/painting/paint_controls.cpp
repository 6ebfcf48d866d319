// Static texts, group boxes, buttons and entry fields, each from its state
// in the core, and the choice of painter by class.
#include <algorithm>

#include "button.h"
#include "entry.h"
#include "fonts.h"
#include "look.h"
#include "paint_list.h"
#include "paint_window.h"
#include "pixel_canvas.h"
#include "shell.h"

namespace {

// The static styles are values, not flags, in the low bits.
constexpr ULONG STATIC_TYPE_MASK = 0x7F;
// An entry field's margin: a two-pixel sunken edge and a pixel of field;
// the text begins a little further in.
constexpr int ENTRY_MARGIN = 3;
constexpr int ENTRY_INDENT = 2;
// The square of a check box, the circle of a radio button.
constexpr int MARK_SIZE = 13;
constexpr int MARK_GAP = 5;

Colour text_colour(const Window &window) { return enabled(window) ? Colour::Text : Colour::Shadow; }

// Grey text stands out of the face, as if etched.
void label(const Canvas &canvas, int x, int y, std::string_view text, const Window &window)
{
    XftFont *font = dialog_font();
    if (!enabled(window)) mnemonic_text(canvas, x + 1, y + 1, text, font, Colour::Light);
    mnemonic_text(canvas, x, y, text, font, text_colour(window));
}

void paint_static_text(const Window &window, const Canvas &canvas)
{
    canvas.fill(canvas.bounds(), Colour::Face);
    std::string_view text = window.text;
    text = text.substr(0, text.find_first_of("\r\n"));
    const int width = mnemonic_text_width(dialog_font(), text);
    int x = 0;
    if (window.style & DT_CENTER)
        x = (canvas.cx() - width) / 2;
    else if (window.style & DT_RIGHT)
        x = canvas.cx() - width;
    label(canvas, x, 0, text, window);
}

// Only the lines and the caption: the controls inside lie under it and show
// through.
void paint_group_box(const Window &window, const Canvas &canvas)
{
    XftFont *font = dialog_font();
    const int line = font_height(font) / 2;
    const Box all = canvas.bounds();
    canvas.bevel(Box{0, line, all.cx, all.cy - line}, Bevel::Etched);
    if (window.text.empty()) return;
    const int x = static_cast<int>(dialog_cell().cx);
    const std::string caption = fitted(font, window.text, all.cx - 2 * x - 4);
    canvas.fill(Box{x, 0, mnemonic_text_width(font, caption) + 4, font_height(font)}, Colour::Face);
    label(canvas, x + 2, 0, caption, window);
}

void paint_push_button(const Window &window, const Button &button, const Canvas &canvas)
{
    PushLook look;
    look.pressed = button.hilite;
    look.standard = (window.style & BS_DEFAULT) != 0;
    look.usable = enabled(window);
    look.focused = look.usable && has_focus(window);
    push_button(canvas, canvas.bounds(), window.text, look);
}

void paint_check_mark(const Button &button, const Canvas &canvas, Box mark, bool usable)
{
    canvas.fill(mark, usable && !button.hilite ? Colour::Field : Colour::Face);
    canvas.bevel(mark, Bevel::Sunken);
    if (button.check == 1) check_mark(canvas, mark.inset(2), usable ? Colour::Text : Colour::Shadow);
    // The third state: neither checked nor not.
    if (button.check == 2) canvas.fill(mark.inset(3), Colour::Shadow);
}

// Slices of discs, each a pixel smaller, make the circle's edges.
void paint_radio_mark(const Button &button, const Canvas &canvas, Box mark, bool usable)
{
    canvas.pie(mark, 45, 180, Colour::Shadow);
    canvas.pie(mark, 225, 180, Colour::Light);
    canvas.pie(mark.inset(1), 45, 180, Colour::DarkShadow);
    canvas.pie(mark.inset(1), 225, 180, Colour::Face);
    canvas.ellipse(mark.inset(2), usable && !button.hilite ? Colour::Field : Colour::Face);
    if (button.check == 1) canvas.ellipse(mark.inset(4), usable ? Colour::Text : Colour::Shadow);
}

// A check box or a radio button: its mark at the left, its text to the right.
void paint_mark_button(const Window &window, const Button &button, const Canvas &canvas, bool radio)
{
    const Box all = canvas.bounds();
    canvas.fill(all, Colour::Face);
    const int size = std::min(MARK_SIZE, all.cy);
    const Box mark{0, (all.cy - size) / 2, size, size};
    const bool usable = enabled(window);
    if (radio)
        paint_radio_mark(button, canvas, mark, usable);
    else
        paint_check_mark(button, canvas, mark, usable);
    XftFont *font = dialog_font();
    const int x = size + MARK_GAP;
    const int y = (all.cy - font_height(font)) / 2;
    const std::string text = fitted(font, window.text, all.cx - x - 2);
    label(canvas, x, y, text, window);
    if (usable && has_focus(window))
        canvas.dotted(Box{x - 2, y, mnemonic_text_width(font, text) + 4, font_height(font)}.intersect(all),
                      Colour::Text);
}

void paint_button(const Window &window, const Canvas &canvas)
{
    const Button *button = button_of(window.hwnd);
    if (button == nullptr) return;
    switch (window.style & BUTTON_TYPE_MASK) {
    case BS_PUSHBUTTON:
        paint_push_button(window, *button, canvas);
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        paint_mark_button(window, *button, canvas, false);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        paint_mark_button(window, *button, canvas, true);
        break;
    default:
        break;
    }
}

// The text from character `first` on; the selection in the selection's
// colours and the caret while the field has the focus.
void paint_entry(const Window &window, const EntryField &field)
{
    const bool margin = (window.style & ES_MARGIN) != 0;
    std::optional<Canvas> canvas = window_canvas(window.hwnd, margin ? ENTRY_MARGIN : 0);
    if (!canvas) return;
    XftFont *font = dialog_font();
    const int height = font_height(font);
    const bool usable = enabled(window);
    Box area = canvas->bounds();
    if (margin) {
        // The core's rectangle holds the text; a field only a line high has
        // its margin just outside it.
        const bool room = area.cy >= height + 2 * ENTRY_MARGIN;
        const Box edge = room ? area : area.inset(-ENTRY_MARGIN);
        canvas->fill(edge, usable ? Colour::Field : Colour::Face);
        canvas->bevel(edge, Bevel::Sunken);
        area = edge.inset(ENTRY_MARGIN);
    } else {
        canvas->fill(area, usable ? Colour::Field : Colour::Face);
    }
    const Canvas inside = canvas->clipped(area);
    area.x += ENTRY_INDENT;
    const std::string_view text = window.text;
    const size_t first = std::min<size_t>(static_cast<size_t>(std::max<SHORT>(field.first, 0)), text.size());
    const std::string_view shown = text.substr(first);
    const int y = area.y + (area.cy - height) / 2;
    inside.text(area.x, y, shown, font, usable ? Colour::Text : Colour::Shadow);
    if (!usable || !has_focus(window)) return;
    // Where character k begins.
    auto x_of = [&](SHORT k) {
        size_t at = std::clamp<size_t>(static_cast<size_t>(std::max<SHORT>(k, 0)), first, text.size());
        return area.x + text_width(font, text.substr(first, at - first));
    };
    const SHORT from = std::min(field.anchor, field.cursor), to = std::max(field.anchor, field.cursor);
    if (from < to) {
        const Box selected{x_of(from), y, x_of(to) - x_of(from), height};
        inside.fill(selected, Colour::Selection);
        inside.clipped(selected).text(area.x, y, shown, font, Colour::SelectionText);
    }
    if (field.cursor >= static_cast<SHORT>(first)) inside.vline(x_of(field.cursor), y, height, Colour::Text);
}

} // namespace

void paint_control(const Window &window)
{
    if (window.kind == WindowKind::EntryField) {
        if (const EntryField *field = entry_of(window.hwnd)) paint_entry(window, *field);
        return;
    }
    std::optional<Canvas> canvas = window_canvas(window.hwnd);
    if (!canvas || canvas->bounds().empty()) return;
    switch (window.kind) {
    case WindowKind::Static:
        if ((window.style & STATIC_TYPE_MASK) == SS_TEXT) paint_static_text(window, *canvas);
        if ((window.style & STATIC_TYPE_MASK) == SS_GROUPBOX) paint_group_box(window, *canvas);
        break;
    case WindowKind::Button:
        paint_button(window, *canvas);
        break;
    default:
        break;
    }
}

void paint_window(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    Shell *shell = shell_holding(hwnd);
    if (window == nullptr || shell == nullptr) return;
    switch (window->kind) {
    case WindowKind::Frame:
    case WindowKind::TitleBar:
    case WindowKind::Menu:
        paint_frame_part(*window);
        break;
    case WindowKind::Static:
    case WindowKind::Button:
    case WindowKind::EntryField:
        paint_control(*window);
        break;
    case WindowKind::ListBox:
        paint_list(*window);
        break;
    default:
        // The program paints its own windows.
        break;
    }
    end_drawing(shell_surface(*shell));
}
