// A terminal's screen as tmux hands it back: rows of character cells.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Cell {
    int row;
    int column;
};

class Screen {
public:
    Screen() = default;
    // The text of capture-pane -p: UTF-8, one row a line.
    explicit Screen(const std::string &capture);

    int rows() const { return static_cast<int>(rows_.size()); }
    // The cells from a position on, as text (empty past the row's end).
    std::string text_at(Cell at, size_t length) const;
    bool shows_at(Cell at, const std::string &text) const { return text_at(at, text.size()) == text; }
    // The first place a text is shown, reading rows top to bottom.
    std::optional<Cell> find(const std::string &text) const;
    bool shows(const std::string &text) const { return find(text).has_value(); }
    // A row without its trailing blanks.
    std::string row(int index) const;
    // The column of the first cell of a row that is not blank.
    int indent(int row) const;
    // Every row that is not blank.
    std::vector<int> rows_in_use() const;
    // The whole screen, for failure messages.
    std::string dump() const;

private:
    std::vector<std::u32string> rows_;
};
