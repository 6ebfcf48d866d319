/*
 * Finds the focused window, asks column_in and row_in for a position by its kind, and moves that
 * into the desktop's cells. Push buttons take their column from push_label, which painting uses
 * too, so the cursor lands on the drawn text.
 */
#include "cursor.h"

#include <algorithm>
#include <string_view>

#include "button.h"
#include "tty_canvas.h"
#include "encoding.h"
#include "entry.h"
#include "listbox.h"
#include "menu.h"
#include "tty_paint.h"
#include "visibility.h"

namespace tty {

namespace {

// The cells between the first shown character and the typing position.
int typing_column(std::string_view text, const EntryField &field)
{
    // A cursor left of the first shown character gives a negative column, which cursor_cell clamps
    // to 0.
    if (field.cursor <= field.first || field.first < 0) return field.cursor - field.first;
    // Both offsets are capped at the text's length, because substr throws when its start lies past
    // the end. The bytes between them are then measured in cells.
    const size_t first = std::min<size_t>(static_cast<size_t>(field.first), text.size());
    const size_t cursor = std::min<size_t>(static_cast<size_t>(field.cursor), text.size());
    return shown_cells(text.substr(first, cursor - first));
}

std::optional<int> column_in(const Window &window, const CellRect &cells)
{
    switch (window.kind) {
    case WindowKind::EntryField:
        if (const EntryField *field = entry_of(window.hwnd)) return typing_column(window.text, *field);
        break;
    case WindowKind::Button:
        if ((window.style & BUTTON_TYPE_MASK) == BS_PUSHBUTTON) return push_label(window, cells.cols()).text_col;
        // Column 1 is the mark between the brackets of "[x]".
        return 1;
    case WindowKind::ListBox:
        return 0;
    default:
        break;
    }
    return std::nullopt;
}

int row_in(const Window &window)
{
    const ListBox *box = listbox_of(window.hwnd);
    // Windows without list box state use row 0, as does a list whose cursor is scrolled off above
    // the top.
    if (box == nullptr || box->cursor < box->top) return 0;
    return box->cursor - box->top;
}

} // namespace

std::optional<Cell> cursor_cell()
{
    if (open_pulldown() != NULLHANDLE) return std::nullopt;
    const Window *window = find_window(WinQueryFocus(HWND_DESKTOP, FALSE));
    if (window == nullptr || !is_showing(*window)) return std::nullopt;
    CellRect cells = window_cells(window->hwnd);
    std::optional<int> col = column_in(*window, cells);
    // Must precede the clamps: with no columns or rows the upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    if (!col || cells.empty()) return std::nullopt;
    Cell cell{cells.left + std::clamp(*col, 0, cells.cols() - 1),
              cells.top + std::clamp(row_in(*window), 0, cells.rows() - 1)};
    return cell;
}

} // namespace tty
