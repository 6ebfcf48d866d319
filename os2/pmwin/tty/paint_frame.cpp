// Frames, their title line and the menus: the system-menu marker "[-]" at
// the title line's left opens the system menu, the minimise marker "[_]" at
// its right minimises; a pull-down is a column of items.
#include <string_view>
#include <vector>

#include "canvas.h"
#include "frame.h"
#include "menu.h"
#include "paint.h"
#include "terminal.h"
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

// Overwrites cells in place and never grows the line: what would run past its end is dropped. Each
// byte takes one cell, and one outside printable ASCII becomes '?', since curses would spread a
// control character over several cells.
void place_text(std::vector<chtype> &line, size_t at, std::string_view text, chtype attr)
{
    for (size_t k = 0; k < text.size() && at + k < line.size(); ++k) {
        auto c = static_cast<unsigned char>(text[k]);
        line[at + k] = (c >= ' ' && c < 0x7f ? c : '?') | attr;
    }
}

bool menu_pulled(HWND menu)
{
    const Menu *state = menu_of(menu);
    return state != nullptr && state->pulled != MIT_NONE;
}

// The frame's top line, from its title and the frame controls it has.
std::vector<chtype> title_line(const Window &frame, int width)
{
    const chtype attr = look(Look::Title);
    std::vector<chtype> line(static_cast<size_t>(std::max(width, 0)), ' ' | attr);
    const TitleMarks marks = title_marks(frame, width);
    size_t left = 0, right = line.size();
    if (!marks.sysmenu.empty()) {
        // The marker lights up like a chosen menu item for as long as the system menu has a
        // pull-down open.
        const bool pulled = menu_pulled(WinWindowFromID(frame.hwnd, FID_SYSMENU));
        place_text(line, 0, SYSMENU_MARK, pulled ? look(Look::MenuCursor) : attr);
        left = static_cast<size_t>(marks.sysmenu.end);
    }
    if (!marks.minimize.empty()) {
        right = static_cast<size_t>(marks.minimize.begin);
        place_text(line, right, MINIMIZE_MARK, attr);
    }
    const Window *bar = find_window(WinWindowFromID(frame.hwnd, FID_TITLEBAR));
    std::string title = trimmed(bar != nullptr ? bar->text : frame.text);
    // Leaves at least one blank cell at each side of the title. With 80 columns and both markers,
    // left is 3 and right is 77, so room is 72, and a title of 5 characters starts at 3 + (77 - 3
    // - 5) / 2 = 37. The sizes are unsigned, so the comparison must come before the subtraction or
    // a narrow line would wrap round.
    size_t room = right > left + 2 ? right - left - 2 : 0;
    if (title.size() > room) title.resize(room);
    if (!title.empty()) place_text(line, left + (right - left - title.size()) / 2, title, attr);
    return line;
}

void paint_title(const Window &frame)
{
    std::optional<Surface> surface = surface_of(frame.hwnd);
    if (!surface) return;
    std::vector<chtype> line = title_line(frame, surface->cols());
    for (size_t k = 0; k < line.size(); ++k) surface->put(0, static_cast<int>(k), line[k]);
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
    // Item k stands on row k, so items beyond the surface's last row are not drawn.
    for (size_t k = 0; k < state->items.size() && static_cast<int>(k) < surface->rows(); ++k) {
        const MenuEntry &entry = state->items[k];
        const int row = static_cast<int>(k);
        if (entry.item.afStyle & MIS_SEPARATOR) {
            surface->fill(row, 0, cols, ACS_HLINE | look(Look::Menu));
            continue;
        }
        // Disabled is tested before the cursor, so a disabled item keeps its dim look even with
        // the cursor on it.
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
        // The 4 is two columns before the text, one gap and one blank at the right edge. With 20
        // columns, a text of 4 and a key name of 6, 14 fits: the text takes columns 2 to 5 and the
        // name 13 to 18. A name that doesn't fit is left out whole.
        if (!keys.empty() && static_cast<int>(keys.size()) + static_cast<int>(text.size()) + 4 <= cols)
            surface->text(row, cols - 1 - static_cast<int>(keys.size()), keys, attr, static_cast<int>(keys.size()));
    }
}

}  // namespace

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

// Draws straight onto the given screen rather than a surface, and returns the width used. The
// width is the frame's own in cells, but at least 12 and at most the terminal's.
int draw_minimized(WINDOW *screen, int row, int col, const Window &frame)
{
    CellRect cells = window_cells(frame.hwnd);
    int width = std::min(std::max(cells.cols(), 12), COLS);
    // Shifts the line left rather than cutting it: with 80 columns, a width of 14 asked for at
    // column 70 starts at 66.
    if (col + width > COLS) col = std::max(COLS - width, 0);
    // Minimised, the frame controls are hidden: the line is the title alone.
    const chtype attr = look(Look::Title);
    std::vector<chtype> line(static_cast<size_t>(width), ' ' | attr);
    std::string title = trimmed(frame.text);
    if (static_cast<int>(title.size()) > width - 2) title.resize(static_cast<size_t>(std::max(width - 2, 0)));
    place_text(line, (line.size() - title.size()) / 2, title, attr);
    for (int k = 0; k < width; ++k) mvwaddch(screen, row, col + k, line[static_cast<size_t>(k)]);
    return width;
}

}  // namespace tty
