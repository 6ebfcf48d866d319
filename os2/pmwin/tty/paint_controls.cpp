// Static texts, group boxes, buttons, entry fields and list boxes, each
// from its state in the core. One-line controls draw on their top row,
// where their text lies in the template.
#include <algorithm>
#include <climits>

#include "button.h"
#include "tty_canvas.h"
#include "cells.h"
#include "encoding.h"
#include "entry.h"
#include "focus.h"
#include "listbox.h"
#include "tty_paint.h"
#include "tty_terminal.h"

namespace tty {

namespace {

// The static styles are values, not flags, in the low bits.
constexpr ULONG STATIC_TYPE_MASK = 0x7F;

bool has_focus(const Window &window) { return WinQueryFocus(HWND_DESKTOP, FALSE) == window.hwnd; }

bool enabled(const Window &window) { return takes_input(window); }

void paint_static_text(const Window &window, const Surface &surface)
{
    chtype attr = look(enabled(window) ? Look::Dialog : Look::Disabled);
    std::string text = without_mnemonic(window.text);
    text = text.substr(0, text.find_first_of("\r\n"));
    int width = std::min(shown_cells(text), surface.cols());
    int col = 0;
    if (window.style & DT_CENTER)
        col = (surface.cols() - width) / 2;
    else if (window.style & DT_RIGHT)
        col = surface.cols() - width;
    surface.fill(0, 0, surface.cols(), ' ' | attr);
    surface.text(0, col, text, attr, width);
}

// Only the frame and its caption: the controls inside draw themselves.
void paint_group_box(const Window &window, const Surface &surface)
{
    chtype attr = look(enabled(window) ? Look::Dialog : Look::Disabled);
    surface.box(attr);
    std::string caption = without_mnemonic(window.text);
    if (caption.empty()) return;
    caption = " " + caption + " ";
    surface.text(0, 1, caption, attr, surface.cols() - 2);
}

void paint_static(const Window &window, const Surface &surface)
{
    switch (window.style & STATIC_TYPE_MASK) {
    case SS_TEXT:
        paint_static_text(window, surface);
        break;
    case SS_GROUPBOX:
        paint_group_box(window, surface);
        break;
    default:
        break;
    }
}

void paint_push_button(const Window &window, const Button &button, const Surface &surface)
{
    Look kind = Look::Dialog;
    if (!enabled(window))
        kind = Look::Disabled;
    else if (has_focus(window) || button.hilite)
        kind = Look::Focus;
    else if (window.style & BS_DEFAULT)
        kind = Look::DefaultButton;
    surface.fill(0, 0, surface.cols(), ' ' | look(Look::Dialog));
    PushLabel label = push_label(window, surface.cols());
    surface.text(0, label.col, label.text, look(kind), shown_cells(label.text));
}

// "[x] text" for check boxes, "(*) text" for radio buttons.
void paint_mark_button(const Window &window, const Button &button, const Surface &surface, bool radio)
{
    chtype attr = look(enabled(window) ? Look::Dialog : Look::Disabled);
    char mark = button.check == 1 ? (radio ? '*' : 'x') : (button.check == 2 ? '?' : ' ');
    std::string box = radio ? std::string("( )") : std::string("[ ]");
    box[1] = mark;
    surface.fill(0, 0, surface.cols(), ' ' | look(Look::Dialog));
    surface.text(0, 0, box, attr, surface.cols());
    chtype text_attr = enabled(window) && (has_focus(window) || button.hilite) ? look(Look::Focus) : attr;
    surface.text(0, 4, without_mnemonic(window.text), text_attr, surface.cols() - 4);
}

void paint_button(const Window &window, const Surface &surface)
{
    const Button *button = button_of(window.hwnd);
    if (button == nullptr) return;
    switch (window.style & BUTTON_TYPE_MASK) {
    case BS_PUSHBUTTON:
        paint_push_button(window, *button, surface);
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        paint_mark_button(window, *button, surface, false);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        paint_mark_button(window, *button, surface, true);
        break;
    default:
        break;
    }
}

// The field's cells in its own look; the text from the core's first
// shown character on, each glyph in the cells it takes, those of the
// selection in its look; a double-width character the field's end cuts
// shows blank.
void paint_entry(const Window &window, const Surface &surface)
{
    const EntryField *field = entry_of(window.hwnd);
    if (field == nullptr) return;
    const bool usable = enabled(window);
    const chtype attr = look(usable ? Look::Entry : Look::Disabled);
    const int shown = std::min<int>(surface.cols(), static_cast<int>(window.cx / UNITS_PER_COLUMN));
    surface.fill(0, 0, surface.cols(), ' ' | look(Look::Dialog));
    surface.fill(0, 0, shown, ' ' | attr);
    const bool focused = usable && has_focus(window);
    const auto from = static_cast<size_t>(std::min(field->anchor, field->cursor));
    const auto to = static_cast<size_t>(std::max(field->anchor, field->cursor));
    const std::string_view text = window.text;
    const Encoding encoding = terminal_encoding();
    int col = 0;
    for (auto at = static_cast<size_t>(std::max<SHORT>(field->first, 0)); at < text.size();) {
        const Glyph glyph = glyph_at(text, at, encoding);
        if (col + glyph.cells > shown) break;
        const bool selected = focused && glyph.begin >= from && glyph.begin < to;
        surface.glyph(0, col, text, glyph, selected ? look(Look::EntrySelected) : attr);
        col += glyph.cells;
        at = glyph.end;
    }
}

// The cells of a window's surface that a rectangle of the window touches:
// the window need not begin on the grid.
CellRect cells_in(const Window &window, RECTL local)
{
    POINTL corners[] = {{local.xLeft, local.yTop - 1}, {local.xRight - 1, local.yBottom}, {0, window.cy - 1}};
    WinMapWindowPoints(window.hwnd, HWND_DESKTOP, corners, 3);
    const LONG cy = desktop_cy();
    const Cell first = cell_at(corners[0], cy), last = cell_at(corners[1], cy), origin = cell_at(corners[2], cy);
    return CellRect{first.col - origin.col, first.row - origin.row, last.col - origin.col + 1,
                    last.row - origin.row + 1};
}

// The lines from the top line and the sideways position, each line's
// cells from the scroll'th on up to the scroll bar's column (the right half
// of a double-width character the scroll cuts shows blank); the bar
// and its thumb in the cells of the core's layout, shown once the lines do
// not fit, with an arrow at each end the list can scroll towards.
void paint_list(const Window &window, const Surface &surface)
{
    const ListBox *box = listbox_of(window.hwnd);
    if (box == nullptr) return;
    const ListLayout layout = list_layout(window, *box);
    const ListScrollBar &bar = layout.vertical;
    const chtype normal = look(Look::List);
    surface.fill_all(' ' | normal);
    const int rows = std::min<int>(surface.rows(), layout.rows);
    const int bar_col = cells_in(window, bar.rect).left;
    const int width = std::clamp(bar_col, 0, surface.cols());
    const int count = static_cast<int>(box->lines.size());
    const bool focused = enabled(window) && has_focus(window);
    const int scroll = static_cast<int>(std::clamp<LONG>(box->scroll, 0, INT_MAX));
    const Encoding encoding = terminal_encoding();
    for (int row = 0; row < rows; ++row) {
        int index = box->top + row;
        if (index >= count) break;
        const ListBoxLine &line = box->lines[static_cast<size_t>(index)];
        chtype attr = line.selected ? look(Look::ListSelected) : normal;
        if (focused && index == box->cursor) attr |= A_UNDERLINE | A_BOLD;
        surface.fill(row, 0, width, ' ' | attr);
        const CellStart start = start_after_cells(line.text, scroll, encoding);
        surface.text(row, start.cut, std::string_view(line.text).substr(start.at), attr, width - start.cut);
    }
    if (layout.last_top == 0 || bar.length <= 0 || width >= surface.cols()) return;
    for (int row = 0; row < rows; ++row)
        surface.put(row, bar_col, ACS_CKBOARD | normal);
    const CellRect thumb = cells_in(window, bar.thumb);
    for (int row = thumb.top; row < std::min(rows, thumb.bottom); ++row)
        surface.put(row, bar_col, ACS_BLOCK | normal);
    if (box->top > 0) surface.put(0, bar_col, ACS_UARROW | normal);
    if (box->top < layout.last_top) surface.put(rows - 1, bar_col, ACS_DARROW | normal);
}

} // namespace

// A line is a row, a step a column; the scroll bar takes the last column.
ListMetrics tty_list_metrics(HWND) { return ListMetrics{UNITS_PER_ROW, UNITS_PER_COLUMN, UNITS_PER_COLUMN, 0}; }

void paint_window(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return;
    if (window->kind == WindowKind::Frame || window->kind == WindowKind::TitleBar || window->kind == WindowKind::Menu) {
        paint_frame_part(*window);
        return;
    }
    std::optional<Surface> surface = surface_of(hwnd);
    if (!surface || surface->empty()) return;
    switch (window->kind) {
    case WindowKind::Static:
        paint_static(*window, *surface);
        break;
    case WindowKind::Button:
        paint_button(*window, *surface);
        break;
    case WindowKind::EntryField:
        paint_entry(*window, *surface);
        break;
    case WindowKind::ListBox:
        paint_list(*window, *surface);
        break;
    default:
        break;
    }
}

std::string without_mnemonic(const std::string &text)
{
    std::string shown = text;
    std::erase(shown, '~');
    return shown;
}

// "< text >", or "<< text >>" for the default button, narrower when the
// button is, centred.
PushLabel push_label(const Window &button, int cols)
{
    std::string text = without_mnemonic(button.text);
    size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    const bool standard = (button.style & BS_DEFAULT) != 0;
    const char *const opens[] = {standard ? "<< " : "< ", standard ? "<<" : "<", ""};
    const char *const closes[] = {standard ? " >>" : " >", standard ? ">>" : ">", ""};
    for (size_t k = 0; k < std::size(opens); ++k) {
        std::string label = opens[k] + text + closes[k];
        if (shown_cells(label) <= cols || k + 1 == std::size(opens)) {
            label.resize(bytes_within(label, std::max(cols, 0), terminal_encoding()));
            int col = (cols - shown_cells(label)) / 2;
            return PushLabel{label, col, col + static_cast<int>(std::string_view(opens[k]).size())};
        }
    }
    return PushLabel{};
}

} // namespace tty
