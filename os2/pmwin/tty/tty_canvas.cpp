/*
 * Keeps a curses pad for each top-level window and builds the terminal's picture from them.
 * Painting code asks surface_of for a window's part of its pad and draws through the Surface,
 * which clips; the terminal sees nothing yet, only the dirty flag is set. screen_flush later has
 * pending windows drawn, lets compose copy the pads of visible windows onto stdscr, and clears the
 * flag. canvas_follow must run after a window moves or changes size, because the stored rectangle
 * places its pad on the screen. The map owns its pads; the overlay pad stays with whoever set it.
 */
#include "tty_canvas.h"

#include <chrono>
#include <cwchar>
#include <map>

#include "cell_writes.h"
#include "cursor.h"
#include "encoding.h"
#include "frame.h"
#include "tty_paint.h"
#include "pending.h"
#include "tty_terminal.h"
#include "view.h"
#include "window.h"

namespace tty {

namespace {

struct Canvas {
    WINDOW *pad = nullptr;
    CellRect at{}; // its cells on the desktop
};

std::map<HWND, Canvas> canvases;
// True from the start, so the first flush draws even if nothing has reported a change.
bool dirty = true;
std::chrono::steady_clock::time_point last_flush{};
// About the rate at which a person reads a changing line.
constexpr std::chrono::milliseconds PACE{50};

WINDOW *overlay_pad = nullptr;
CellRect overlay_at{};

// In desktop units with y counted upwards: (0, 0) is the window's lower left corner, so the second
// corner gives the right and top edges. An unknown window yields an empty rectangle.
RECTL desktop_rect(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return RECTL{0, 0, 0, 0};
    POINTL corners[2] = {{0, 0}, {window->cx, window->cy}};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    return RECTL{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Makes the canvas on first use. The answer is null for an unknown window or when curses gave no
// pad; otherwise it points into the map and holds until that window is forgotten.
Canvas *canvas_of(HWND topLevel)
{
    auto found = canvases.find(topLevel);
    if (found == canvases.end()) {
        canvas_follow(topLevel);
        found = canvases.find(topLevel);
    }
    return found != canvases.end() && found->second.pad != nullptr ? &found->second : nullptr;
}

// At is where the pad shows on the screen.
void copy_to_screen(WINDOW *pad, const CellRect &at)
{
    CellRect shown = intersect(at, CellRect{0, 0, COLS, LINES});
    if (shown.empty()) return;
    // A pad that starts left of or above the screen is read from further in: with at.left -3 and
    // shown.left 0, copying begins at the pad's column 3.
    copy_cells(pad, Cell{shown.left - at.left, shown.top - at.top}, stdscr, shown);
}

void compose()
{
    view_follow();
    // The background is set before the erase, because werase fills the window with it.
    wbkgdset(stdscr, ' ' | look(Look::Desktop));
    werase(stdscr);
    forget_cells(stdscr);
    const Window *desktop = find_window(HWND_DESKTOP);
    int minimized_col = 0;
    if (desktop != nullptr) {
        // The children run from the topmost down, so going backwards draws the lowest first and
        // lets each higher window cover it.
        for (auto child = desktop->children.rbegin(); child != desktop->children.rend(); ++child) {
            const Window *w = find_window(*child);
            if (w == nullptr || !(w->style & WS_VISIBLE)) continue;
            if (w->style & WS_MINIMIZED) {
                // Its title line alone, along the bottom row.
                minimized_col += draw_minimized(stdscr, LINES - 1, minimized_col, *w);
                continue;
            }
            auto found = canvases.find(w->hwnd);
            // Canvases keep desktop cells and need screen_rect to follow the view; the overlay
            // below is already placed in screen cells.
            if (found != canvases.end() && found->second.pad != nullptr)
                copy_to_screen(found->second.pad, screen_rect(found->second.at));
        }
    }
    draw_edge_marks(stdscr);
    if (overlay_pad != nullptr) copy_to_screen(overlay_pad, overlay_at);
    // While a box lies on top, the windows' cursor is hidden. The move comes after all drawing,
    // since the refresh leaves the terminal's cursor where stdscr's stands.
    std::optional<Cell> cursor = overlay_pad == nullptr ? cursor_cell() : std::nullopt;
    if (cursor) cursor = screen_cell(*cursor);
    if (cursor && cursor->col >= 0 && cursor->col < COLS && cursor->row >= 0 && cursor->row < LINES) {
        curs_set(1);
        wmove(stdscr, cursor->row, cursor->col);
    } else {
        curs_set(0);
        wmove(stdscr, LINES - 1, 0);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

} // namespace

// A frame's top row is its title line: the thin border above the title
// takes no row of its own.
CellRect window_cells(HWND hwnd)
{
    RECTL rect = desktop_rect(hwnd);
    const Window *window = find_window(hwnd);
    const Frame *frame = frame_of(hwnd);
    if (window != nullptr && frame != nullptr && !(window->style & WS_MINIMIZED)) {
        FrameMetrics m = frame_metrics(window->style, frame->create_flags);
        // Lowering the top edge by the border's height makes the title's row the first one.
        if (m.title_cy > 0) rect.yTop -= m.border_cy;
    }
    return cells_of(rect, desktop_cy());
}

void Surface::put(int row, int col, chtype ch) const
{
    int y = area_.top + row, x = area_.left + col;
    if (clip_.holds(x, y)) put_cell(pad_, y, x, ch);
}

void Surface::glyph(int row, int col, std::string_view text, const Glyph &piece, chtype attr) const
{
    if (piece.stand_in) {
        put(row, col, static_cast<chtype>(STAND_IN) | attr);
        return;
    }
    if (piece.end == piece.begin + 1) {
        put(row, col, static_cast<unsigned char>(text[piece.begin]) | attr);
        return;
    }
    const int y = area_.top + row, x = area_.left + col;
    // Both end cells are tested, as a wide character cannot be drawn by halves; fill then clips
    // cell by cell, so the half inside the window still gets its blank.
    if (!clip_.holds(x, y) || !clip_.holds(x + piece.cells - 1, y)) {
        // Half of a double-width character shows blank.
        fill(row, col, piece.cells, ' ' | attr);
        return;
    }
    // The character and as many of its marks as a cell holds; a mark with
    // nothing before it stands on a blank.
    wchar_t chars[CCHARW_MAX + 1];
    size_t count = 0;
    for (size_t at = piece.begin; at < piece.end && count < CCHARW_MAX;) {
        const Decoded decoded = decode_utf8(text, at);
        // A width of 0 at the start means a combining mark, which needs a base in its cell. The
        // blank uses up one of the CCHARW_MAX places, hence the second check of count.
        if (count == 0 && wcwidth(static_cast<wchar_t>(decoded.c)) == 0) chars[count++] = L' ';
        if (count < CCHARW_MAX) chars[count++] = static_cast<wchar_t>(decoded.c);
        at += decoded.length;
    }
    chars[count] = L'\0';
    cchar_t shown;
    // setcchar takes the colour pair as its own argument, so the colour bits are masked out of the
    // attributes.
    setcchar(&shown, chars, static_cast<attr_t>(attr & A_ATTRIBUTES & ~A_COLOR), static_cast<short>(PAIR_NUMBER(attr)),
             nullptr);
    put_wide(pad_, y, x, shown, piece.cells);
}

void Surface::text(int row, int col, std::string_view text, chtype attr, int width) const
{
    const Encoding encoding = terminal_encoding();
    int used = 0;
    for (size_t at = 0; at < text.size() && used < width;) {
        const Glyph next = glyph_at(text, at, encoding);
        // With width 5 and four cells used, a character of two cells gets one blank in the fifth,
        // and the text ends there.
        if (used + next.cells > width) {
            // A double-width character that the width cuts.
            put(row, col + used, ' ' | attr);
            return;
        }
        glyph(row, col + used, text, next, attr);
        used += next.cells;
        at = next.end;
    }
}

void Surface::fill(int row, int col, int count, chtype ch) const
{
    for (int k = 0; k < count; ++k)
        put(row, col + k, ch);
}

void Surface::fill_all(chtype ch) const
{
    for (int row = 0; row < rows(); ++row)
        fill(row, 0, cols(), ch);
}

void Surface::box(chtype attr) const
{
    int right = cols() - 1, bottom = rows() - 1;
    // The four corners need at least two columns and two rows; a smaller area gets no box.
    if (right < 1 || bottom < 1) return;
    fill(0, 1, right - 1, ACS_HLINE | attr);
    fill(bottom, 1, right - 1, ACS_HLINE | attr);
    for (int row = 1; row < bottom; ++row) {
        put(row, 0, ACS_VLINE | attr);
        put(row, right, ACS_VLINE | attr);
    }
    put(0, 0, ACS_ULCORNER | attr);
    put(0, right, ACS_URCORNER | attr);
    put(bottom, 0, ACS_LLCORNER | attr);
    put(bottom, right, ACS_LRCORNER | attr);
}

std::optional<Surface> surface_of(HWND hwnd)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr || window->parent == NULLHANDLE) return std::nullopt;
    HWND top = hwnd;
    CellRect clip = window_cells(hwnd);
    // Climbs to the window whose parent is the desktop, narrowing the clip by each ancestor on the
    // way. For a top-level window the loop does not run and the clip is its own area.
    for (const Window *w = window; w != nullptr && w->parent != HWND_DESKTOP; w = find_window(w->parent)) {
        top = w->parent;
        clip = intersect(clip, window_cells(w->parent));
    }
    Canvas *canvas = canvas_of(top);
    if (canvas == nullptr) return std::nullopt;
    // From desktop cells to the pad's: with the canvas at column 10, a control at column 14 starts
    // at the pad's column 4.
    auto local = [&](CellRect r) {
        return CellRect{r.left - canvas->at.left, r.top - canvas->at.top, r.right - canvas->at.left,
                        r.bottom - canvas->at.top};
    };
    // Asking for a surface counts as a change, so painters that draw through one need not report
    // it.
    screen_changed();
    return Surface(canvas->pad, local(window_cells(hwnd)), local(clip));
}

void canvas_follow(HWND topLevel)
{
    const Window *window = find_window(topLevel);
    if (window == nullptr) return;
    CellRect at = window_cells(topLevel);
    Canvas &canvas = canvases[topLevel];
    // An empty window still gets one cell, because newpad refuses a size of zero.
    int rows = std::max(at.rows(), 1), cols = std::max(at.cols(), 1);
    if (canvas.pad == nullptr) {
        canvas.pad = newpad(rows, cols);
    } else if (rows != canvas.at.rows() || cols != canvas.at.cols()) {
        wresize(canvas.pad, rows, cols);
        // The core repaints a resized window; until then it shows blank.
        werase(canvas.pad);
        forget_cells(canvas.pad);
    }
    canvas.at = at;
    screen_changed();
}

void canvas_forget(HWND topLevel)
{
    auto found = canvases.find(topLevel);
    if (found == canvases.end()) return;
    if (found->second.pad != nullptr) {
        // forget_cells gets the pad while it still exists, before delwin frees it.
        forget_cells(found->second.pad);
        delwin(found->second.pad);
    }
    canvases.erase(found);
    screen_changed();
}

void canvas_forget_all()
{
    for (auto &[hwnd, canvas] : canvases) {
        if (canvas.pad == nullptr) continue;
        forget_cells(canvas.pad);
        delwin(canvas.pad);
    }
    canvases.clear();
    overlay_pad = nullptr;
}

void screen_changed() { dirty = true; }

void screen_flush(Flush when)
{
    if (!dirty) return;
    auto now = std::chrono::steady_clock::now();
    // Returns with dirty still set, so the change is not lost: one made 20 ms after a flush goes
    // out with the first call at 50 ms or later, or with a Now call.
    if (when == Flush::Paced && now - last_flush < PACE) return;
    draw_pending();
    compose();
    last_flush = now;
    // Cleared last, because a surface_of call made while pending windows are drawn sets it again.
    dirty = false;
}

// Only the pointer is kept. The caller must clear or replace it before the next flush if it
// deletes the pad.
void screen_overlay(WINDOW *pad, CellRect at)
{
    overlay_pad = pad;
    overlay_at = at;
    screen_changed();
}

} // namespace tty
