/*
 * Shows a modal message box and waits for its answer. tty_message_box builds a Box, which wraps
 * the text, draws itself on a pad and sets that pad as the screen's overlay; the loop then flushes
 * the screen and reads keys until one closes the box. A change of the terminal's size lays the box
 * out anew. Leaving the function by any return destroys the Box, which takes the overlay down.
 */
#include "tty_msgbox.h"

#include "curses_host.h"

#include <cerrno>
#include <string>
#include <vector>

#include "tty_canvas.h"
#include "cell_writes.h"
#include "encoding.h"
#include "placement.h"
#include "tty_terminal.h"

namespace tty {

namespace {

constexpr int WIDEST_TEXT = 60;
constexpr std::string_view OK_LABEL = "< OK >";

// Words go on a line while their cells fit; a word longer than a line is
// cut between its characters.
std::vector<std::string> wrapped(const std::string &text, int width)
{
    const Encoding encoding = terminal_encoding();
    std::vector<std::string> lines;
    size_t start = 0;
    // One pass for each paragraph. An empty one still adds a line, so blank lines survive and even
    // an empty text gives one line.
    for (;;) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t blank = paragraph.find(' ', at);
            std::string word = paragraph.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
            at = blank == std::string::npos ? paragraph.size() : blank + 1;
            // The 1 is the blank between them: at width 10, "hello big" takes 9 cells and "world"
            // would make it 15, so "world" starts a new line.
            if (!line.empty() && shown_cells(line) + 1 + shown_cells(word) > width) {
                lines.push_back(line);
                line.clear();
            }
            if (!line.empty()) line += ' ';
            line += word;
            // A word of 25 cells at width 10 gives two full lines and leaves 5 cells in line,
            // which the next word may join.
            while (shown_cells(line) > width) {
                // At least one glyph a line, however narrow the box.
                size_t cut = bytes_within(line, width, encoding);
                if (cut == 0) cut = glyph_at(line, 0, encoding).end;
                lines.push_back(line.substr(0, cut));
                line.erase(0, cut);
            }
        }
        lines.push_back(line);
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

class Box {
public:
    Box(std::string text, std::string caption) : text_(std::move(text)), caption_(std::move(caption)) { lay_out(); }
    ~Box()
    {
        // The overlay goes first, so that the screen no longer refers to the pad when it is
        // deleted.
        screen_overlay(nullptr, CellRect{});
        forget();
    }
    // A copy would share the pad and delete it a second time.
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;

    // Centred on the terminal as it is now.
    void lay_out()
    {
        // The 4 leaves a border and a blank column on each side of the text: 80 columns give 60,
        // 40 give 36.
        int width = std::max(std::min(WIDEST_TEXT, COLS - 4), 1);
        std::vector<std::string> lines = wrapped(text_, width);
        int inner = std::max(shown_cells(caption_) + 2, static_cast<int>(OK_LABEL.size()));
        for (const std::string &line : lines)
            inner = std::max(inner, shown_cells(line));
        // The four extra rows are the two borders, a blank row and the button's row. On an 80 by
        // 24 terminal, three lines with a widest of 40 cells make a box of 44 by 7 at column 18,
        // row 8.
        const int cols = inner + 4, rows = static_cast<int>(lines.size()) + 4;
        at_ = CellRect{(COLS - cols) / 2, (LINES - rows) / 2, 0, 0};
        // A box larger than the terminal starts at the edge, so its upper left part is what shows.
        at_.left = std::max(at_.left, 0);
        at_.top = std::max(at_.top, 0);
        at_.right = at_.left + cols;
        at_.bottom = at_.top + rows;
        forget();
        pad_ = newpad(rows, cols);
        if (pad_ == nullptr) return;
        Surface surface(pad_, CellRect{0, 0, cols, rows}, CellRect{0, 0, cols, rows});
        surface.fill_all(' ' | look(Look::Dialog));
        surface.box(look(Look::MessageBox));
        std::string title = " " + caption_ + " ";
        surface.text(0, (cols - shown_cells(title)) / 2, title, look(Look::MessageBox), cols - 2);
        for (size_t k = 0; k < lines.size(); ++k)
            surface.text(static_cast<int>(k) + 1, 2, lines[k], look(Look::Dialog), inner);
        ok_ = Cell{(cols - static_cast<int>(OK_LABEL.size())) / 2, rows - 2};
        surface.text(ok_.row, ok_.col, OK_LABEL, look(Look::Focus), static_cast<int>(OK_LABEL.size()));
        screen_overlay(pad_, at_);
    }

    // Takes screen cells, as mouse events give them. In a box of 44 by 7 at column 18, row 8, the
    // label covers columns 37 to 42 of row 13.
    bool on_ok(int col, int row) const
    {
        int r = row - at_.top, c = col - at_.left;
        return r == ok_.row && c >= ok_.col && c < ok_.col + static_cast<int>(OK_LABEL.size());
    }

private:
    // Leaves pad_ null, so a second call does nothing.
    void forget()
    {
        if (pad_ == nullptr) return;
        forget_cells(pad_);
        delwin(pad_);
        pad_ = nullptr;
    }

    std::string text_, caption_;
    WINDOW *pad_ = nullptr;
    CellRect at_{};
    Cell ok_{0, 0};
};

// Reads the queue until it is empty, even after a hit, so that no event of this batch is left for
// a later reader.
bool clicked_ok(const Box &box)
{
    MEVENT event;
    bool chosen = false;
    while (getmouse(&event) == OK)
        if ((event.bstate & (BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED)) && box.on_ok(event.x, event.y))
            chosen = true;
    return chosen;
}

} // namespace

USHORT tty_message_box(PCSZ text, PCSZ caption)
{
    Box box(text, caption);
    // wgetch must block here, or the loop would spin while no key comes.
    nodelay(stdscr, FALSE);
    for (;;) {
        screen_flush(Flush::Now);
        // wgetch does not clear errno; an EINTR left from an earlier call would make a lost
        // terminal look like an interrupted read and keep the loop going.
        errno = 0;
        int code = wgetch(stdscr);
        switch (code) {
        // Enter arrives as '\r', since terminal_open calls nonl().
        case '\r':
        case '\n':
        case ' ':
        case 0x1b:
        case KEY_ENTER:
            return MBID_OK;
        case KEY_RESIZE:
            // The size comes first, because lay_out reads COLS and LINES.
            follow_terminal_size();
            box.lay_out();
            break;
        case KEY_MOUSE:
            if (clicked_ok(box)) return MBID_OK;
            break;
        case ERR:
            // The terminal has gone: nobody is left to answer.
            if (errno != EINTR) return MBID_OK;
            break;
        default:
            break;
        }
    }
}

} // namespace tty
