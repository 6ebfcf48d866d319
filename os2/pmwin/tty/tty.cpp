// The terminal driver's table. A dialog unit is a quarter of a cell across
// and an eighth of one down, so the character cell is 4 by 8 units and the
// templates lay out on the grid as they are.
#include "tty.h"

#include "../driver.h"
#include "tty_canvas.h"
#include "encoding.h"
#include "input.h"
#include "tty_msgbox.h"
#include "tty_paint.h"
#include "pending.h"
#include "placement.h"
#include "pointers.h"
#include "sessions.h"
#include "tty_terminal.h"
#include "window.h"

using namespace tty;

namespace {

bool open()
{
    if (!terminal_open()) return false;
    tty_sessions_on();
    return true;
}

void close()
{
    tty_sessions_off();
    forget_pending();
    canvas_forget_all();
    placement_forget_all();
    terminal_close();
}

void window_created(HWND hwnd) { canvas_follow(hwnd); }

void window_destroyed(HWND hwnd)
{
    canvas_forget(hwnd);
    placement_forget(hwnd);
}

void window_shown(HWND hwnd, bool visible)
{
    const Window *window = find_window(hwnd);
    if (visible && window != nullptr && window->kind == WindowKind::Frame) place_shown_frame(hwnd);
    screen_changed();
}

// The paint that follows draws it.
void window_invalid(HWND) {}

void window_moved(HWND hwnd) { canvas_follow(hwnd); }

// Drawn when the screen is next sent, so that painting keeps the terminal's
// pace rather than the program's.
void paint(HWND hwnd, HPS) { note_painted(hwnd); }

USHORT message_box(HWND, HWND, PCSZ text, PCSZ caption, USHORT, USHORT) { return tty_message_box(text, caption); }

CharCell char_cell() { return CharCell{UNITS_PER_COLUMN, UNITS_PER_ROW}; }

void draw_pointer(HWND hwnd, LONG x, LONG y, HPOINTER hptr)
{
    std::string_view sign = pointer_sign(hptr);
    std::optional<Surface> surface = surface_of(hwnd);
    if (sign.empty() || !surface) return;
    // What was painted before lies under the picture.
    draw_pending();
    POINTL at{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
    Cell cell = cell_at(at, desktop_cy());
    CellRect cells = window_cells(hwnd);
    surface->text(cell.row - cells.top, cell.col - cells.left, sign, look(Look::Dialog) | A_BOLD,
                  static_cast<int>(sign.size()));
}

// The terminal keeps its own pointer.
void set_pointer(HPOINTER) {}

void alarm(USHORT) { beep(); }

// Texts as the terminal shows them: a cell is a column, and the keyboard
// types a character of several bytes a byte at a time.
LONG text_cx(HWND, PCSZ text, ULONG length) { return shown_cells(std::string_view(text, length)) * UNITS_PER_COLUMN; }

ULONG char_length(PCSZ text, ULONG length, ULONG at)
{
    const Glyph glyph = glyph_at(std::string_view(text, length), at, terminal_encoding());
    return static_cast<ULONG>(glyph.end - glyph.begin);
}

ULONG typed_length(UCHAR first)
{
    return terminal_encoding() == Encoding::Utf8 ? static_cast<ULONG>(sequence_length(first)) : 1;
}

LONG line_steps(PCSZ text, ULONG length) { return shown_cells(std::string_view(text, length)); }

} // namespace

const PmDriver tty_driver = {
    .open = open,
    .close = close,
    .window_created = window_created,
    .window_destroyed = window_destroyed,
    .window_shown = window_shown,
    .window_invalid = window_invalid,
    .paint = paint,
    .read_input = tty_read_input,
    .message_box = message_box,
    .char_cell = char_cell,
    .draw_pointer = draw_pointer,
    .set_pointer = set_pointer,
    .alarm = alarm,
    .window_moved = window_moved,
    .frame_room = frame_room,
    .list_metrics = tty_list_metrics,
    .text_cx = text_cx,
    .char_length = char_length,
    .typed_length = typed_length,
    .line_steps = line_steps,
};
