#include "dialog_template.h"

#include <stdexcept>

namespace {

// How far the terminal may move a text right of its control's left edge for
// what it draws in front of it.
constexpr int DECORATION = 2;

const std::string TITLE = "FOSSIK";

} // namespace

const Control &control(int id)
{
    for (const Control &c : SEARCH_DIALOG)
        if (c.id == id) return c;
    throw std::out_of_range("no control " + std::to_string(id) + " with a text in the search dialog");
}

std::optional<Cell> dialog_top_left(const Screen &screen)
{
    // A message box's caption also begins with the title; the frame's title
    // line is the row with the title alone.
    for (int r = 0; r < screen.rows(); ++r) {
        const std::string row = screen.row(r);
        const size_t at = row.find(TITLE);
        if (at == std::string::npos || row.compare(at, TITLE.size() + 7, TITLE + " Notice") == 0) continue;
        return Cell{r, screen.indent(r)};
    }
    return std::nullopt;
}

Cell control_cell(const Control &c, Cell dialog)
{
    // The client area begins a row below the title line and a column right
    // of the frame's left edge, on a cell's corner.
    return Cell{dialog.row + 1 + (DIALOG_CY - c.y - c.cy) / 8, dialog.column + 1 + c.x / 4};
}

bool checked_at_start(const Control &c) { return c.id == 210 || c.id == 212 || c.id == 202; }

std::string shown_text(const Control &c, bool checked)
{
    switch (c.kind) {
    case Kind::CheckBox:
        return (checked ? "[x] " : "[ ] ") + std::string(c.text);
    case Kind::Radio:
        return (checked ? "(*) " : "( ) ") + std::string(c.text);
    default:
        return c.text;
    }
}

bool shows_in(const Screen &screen, const Control &c, Cell dialog, const std::string &text)
{
    const Cell at = control_cell(c, dialog);
    // A push button centres its label.
    if (c.kind == Kind::PushButton) {
        const std::string row = screen.text_at(at, static_cast<size_t>(c.cx / 4));
        return row.find(text) != std::string::npos;
    }
    for (int shift = 0; shift <= DECORATION; ++shift)
        if (screen.shows_at(Cell{at.row, at.column + shift}, text)) return true;
    return false;
}
