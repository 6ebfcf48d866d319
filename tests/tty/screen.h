// A terminal's screen as tmux hands it back: rows of character cells. A
// double-width character takes two cells, the second of them empty, and a
// mark that combines with a character stands in its cell; texts a test
// looks for are counted in cells the same way.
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
    bool shows_at(Cell at, const std::string &text) const;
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

    // The cells a text takes.
    static size_t cells_of(const std::string &text);

private:
    // Each cell's character with its marks; the second cell of a
    // double-width character is empty.
    using Row = std::vector<std::u32string>;
    static Row cells(const std::string &utf8);
    std::vector<Row> rows_;
};
