// Frames, their title line and the menus: the system-menu marker "[-]" at
// the title line's left opens the system menu, the minimise marker "[_]" at
// its right minimises; a pull-down is a column of items.
#include <string_view>

#include "tty_canvas.h"
#include "encoding.h"
#include "frame.h"
#include "menu.h"
#include "tty_paint.h"
#include "tty_terminal.h"
#include "title_marks.h"

namespace tty {

namespace {

// Strips spaces only, not tabs, and gives an empty string for a text that is empty or all spaces.
// For "  ab " the first kept character is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2.
std::string trimmed(const std::string &text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A title centred between two columns of a line, a blank on either side,
// cut to the cells between.
void centre_title(const Surface &line, const std::string &title, int left, int right, chtype attr)
{
    const int room = right > left + 2 ? right - left - 2 : 0;
    const std::string_view shown = std::string_view(title).substr(0, bytes_within(title, room, terminal_encoding()));
    const int cells = shown_cells(shown);
    if (cells > 0) line.text(0, left + (right - left - cells) / 2, shown, attr, cells);
}

bool menu_pulled(HWND menu)
{
    const Menu *state = menu_of(menu);
    return state != nullptr && state->pulled != MIT_NONE;
}

// The frame's top line, from its title and the frame controls it has.
void paint_title(const Window &frame)
{
    std::optional<Surface> surface = surface_of(frame.hwnd);
    if (!surface) return;
    const chtype attr = look(Look::Title);
    const int width = surface->cols();
    surface->fill(0, 0, width, ' ' | attr);
    const TitleMarks marks = title_marks(frame, width);
    int left = 0, right = width;
    if (!marks.sysmenu.empty()) {
        const bool pulled = menu_pulled(WinWindowFromID(frame.hwnd, FID_SYSMENU));
        surface->text(0, 0, SYSMENU_MARK, pulled ? look(Look::MenuCursor) : attr, width);
        left = marks.sysmenu.end;
    }
    if (!marks.minimize.empty()) {
        right = marks.minimize.begin;
        surface->text(0, right, MINIMIZE_MARK, attr, width - right);
    }
    const Window *bar = find_window(WinWindowFromID(frame.hwnd, FID_TITLEBAR));
    centre_title(*surface, trimmed(bar != nullptr ? bar->text : frame.text), left, right, attr);
}

void paint_frame(const Window &frame)
{
    // Nothing goes on the frame's own surface while it is minimised; draw_minimized makes its line
    // from the frame's text instead.
    if (frame.style & WS_MINIMIZED) {
        screen_changed();
        return;
    }
    std::optional<Surface> surface = surface_of(frame.hwnd);
    if (!surface) return;
    surface->fill_all(' ' | look(Look::Dialog));
    surface->box(look(Look::Dialog));
    // Must follow the box, whose top edge the title line overwrites on row 0.
    paint_title(frame);
}

void paint_pulldown(const Window &menu)
{
    std::optional<Surface> surface = surface_of(menu.hwnd);
    const Menu *state = menu_of(menu.hwnd);
    if (!surface || state == nullptr) return;
    surface->fill_all(' ' | look(Look::Menu));
    const int cols = surface->cols();
    for (size_t k = 0; k < state->items.size() && static_cast<int>(k) < surface->rows(); ++k) {
        const MenuEntry &entry = state->items[k];
        const int row = static_cast<int>(k);
        if (entry.item.afStyle & MIS_SEPARATOR) {
            surface->fill(row, 0, cols, ACS_HLINE | look(Look::Menu));
            continue;
        }
        chtype attr = look(Look::Menu);
        if (entry.item.afAttribute & MIA_DISABLED)
            attr = look(Look::Disabled);
        else if (static_cast<SHORT>(k) == state->cursor)
            attr = look(Look::MenuCursor);
        surface->fill(row, 0, cols, ' ' | attr);
        if (entry.item.afAttribute & MIA_CHECKED) surface->put(row, 0, ACS_DIAMOND | attr);
        // An accelerator's name after a tab goes to the right edge.
        std::string text = menu_shown_text(entry.text);
        size_t tab = text.find('\t');
        std::string keys = tab == std::string::npos ? std::string() : text.substr(tab + 1);
        if (tab != std::string::npos) text.resize(tab);
        surface->text(row, 2, text, attr, cols - 3);
        const int key_cells = shown_cells(keys);
        if (!keys.empty() && key_cells + shown_cells(text) + 4 <= cols)
            surface->text(row, cols - 1 - key_cells, keys, attr, key_cells);
    }
}

} // namespace

// A menu that is not a pull-down is treated as a part of the title line. Its parent must be a
// frame, otherwise nothing is drawn.
void paint_frame_part(const Window &window)
{
    switch (window.kind) {
    case WindowKind::Frame:
        paint_frame(window);
        break;
    case WindowKind::Menu:
        if (is_pulldown(window)) {
            paint_pulldown(window);
            break;
        }
        [[fallthrough]];
    case WindowKind::TitleBar:
        // Each part of the title line draws the whole of it, so that it is
        // right whichever part repaints.
        if (const Window *frame = find_window(window.parent); frame != nullptr && frame->kind == WindowKind::Frame)
            paint_title(*frame);
        break;
    default:
        break;
    }
}

int draw_minimized(WINDOW *screen, int row, int col, const Window &frame)
{
    CellRect cells = window_cells(frame.hwnd);
    int width = std::min(std::max(cells.cols(), 12), COLS);
    if (col + width > COLS) col = std::max(COLS - width, 0);
    // Minimised, the frame controls are hidden: the line is the title alone.
    const chtype attr = look(Look::Title);
    const Surface line(screen, CellRect{col, row, col + width, row + 1}, CellRect{0, 0, COLS, LINES});
    line.fill(0, 0, width, ' ' | attr);
    centre_title(line, trimmed(frame.text), 0, width, attr);
    return width;
}

} // namespace tty
