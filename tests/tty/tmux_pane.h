// One tmux server of its own, on a socket at a path the caller gives, with
// one pane of a size the test chooses, started detached: the tests type
// into the pane and read its screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen.h"

class TmuxPane {
public:
    // Room for the whole search dialog.
    static constexpr int COLUMNS = 100;
    static constexpr int ROWS = 40;

    explicit TmuxPane(std::string socket, int columns = COLUMNS, int rows = ROWS);
    ~TmuxPane();
    TmuxPane(const TmuxPane &) = delete;
    TmuxPane &operator=(const TmuxPane &) = delete;

    // Runs a shell command in the pane, from a directory; false (and a test
    // failure) when tmux cannot start it.
    bool start(const std::string &directory, const std::string &command);
    // Keys by tmux's names (Tab, BTab, Enter, Escape, Space, Left, ...).
    void keys(const std::vector<std::string> &names);
    // A click of mouse button 1 on a cell, as a terminal reports it (SGR):
    // the press and the release apart, as from a hand on a mouse, or in one
    // write, as they often arrive over a slow link.
    enum class Release { Apart, Together };
    void click(Cell at, Release release = Release::Apart);
    // A button pressed on a cell, moved with it held to another (by way of
    // the cell halfway) and released there.
    void drag_left(Cell from, Cell to);
    void drag_right(Cell from, Cell to);
    // The wheel turned over a cell, notches away from the user (down) or,
    // with a negative count, towards them (up).
    void wheel(Cell at, int notches);
    // Characters typed one after the other.
    void type(const std::string &text);
    Screen capture();
    // The screen with the escape sequences that set each cell's attributes
    // (capture-pane -e).
    std::string capture_styled();
    // The terminal changes its size, as when its window is resized.
    void resize(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Where the terminal's cursor stands.
    Cell cursor();
    // A value of the pane by tmux's format names (#{alternate_on}, ...).
    std::string query(const std::string &format);

    // Reads the screen until it shows what is wanted. The bound only keeps a
    // broken program from hanging the tests: past it the test fails with the
    // last screen.
    bool await(const std::string &what, const std::function<bool(const Screen &)> &wanted);
    const Screen &last() const { return last_; }

private:
    std::vector<std::string> tmux(const std::vector<std::string> &args) const;
    // Mouse reports, each written on its own and held a moment.
    void write_reports(const std::vector<std::string> &writes);

    std::string socket_;
    int columns_, rows_;
    bool started_ = false;
    Screen last_;
};
