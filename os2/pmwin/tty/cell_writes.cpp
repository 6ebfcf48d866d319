#include "cell_writes.h"

#include <set>
#include <unordered_map>
#include <utility>

namespace tty {

namespace {

// The (row, column) of each double-width character's left half, for each
// window that has any.
using Lefts = std::set<std::pair<int, int>>;
std::unordered_map<WINDOW *, Lefts> wide_lefts;

Lefts *lefts_of(WINDOW *window)
{
    auto found = wide_lefts.find(window);
    return found == wide_lefts.end() || found->second.empty() ? nullptr : &found->second;
}

// The cell keeps its colours but shows nothing.
void blank(WINDOW *window, int row, int col)
{
    if (row < 0 || col < 0 || row >= getmaxy(window) || col >= getmaxx(window)) return;
    cchar_t cell;
    wchar_t chars[CCHARW_MAX + 1];
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (mvwin_wch(window, row, col, &cell) == ERR || getcchar(&cell, chars, &attrs, &pair, nullptr) == ERR) {
        attrs = A_NORMAL;
        pair = 0;
    }
    const wchar_t space[] = {L' ', L'\0'};
    cchar_t shown;
    setcchar(&shown, space, attrs & ~A_COLOR, pair, nullptr);
    mvwadd_wch(window, row, col, &shown);
}

// Something is about to be written in the cell: a double-width character
// it is a half of loses its other half.
void free_cell(WINDOW *window, int row, int col)
{
    Lefts *lefts = lefts_of(window);
    if (lefts == nullptr) return;
    if (lefts->erase({row, col}) > 0) blank(window, row, col + 1);
    if (lefts->erase({row, col - 1}) > 0) blank(window, row, col - 1);
}

} // namespace

void put_cell(WINDOW *window, int row, int col, chtype ch)
{
    free_cell(window, row, col);
    mvwaddch(window, row, col, ch);
}

void put_wide(WINDOW *window, int row, int col, const cchar_t &ch, int cells)
{
    free_cell(window, row, col);
    if (cells == 2) {
        if (col + 1 >= getmaxx(window)) {
            blank(window, row, col);
            return;
        }
        free_cell(window, row, col + 1);
    }
    mvwadd_wch(window, row, col, &ch);
    if (cells == 2) wide_lefts[window].insert({row, col});
}

void forget_cells(WINDOW *window) { wide_lefts.erase(window); }

void copy_cells(WINDOW *from, Cell origin, WINDOW *onto, const CellRect &to)
{
    if (to.empty()) return;
    if (Lefts *covered = lefts_of(onto)) {
        for (int row = to.top; row < to.bottom; ++row) {
            free_cell(onto, row, to.left);
            free_cell(onto, row, to.right - 1);
            covered->erase(covered->lower_bound({row, to.left}), covered->lower_bound({row, to.right}));
        }
    }
    copywin(from, onto, origin.row, origin.col, to.top, to.left, to.bottom - 1, to.right - 1, FALSE);
    const Lefts *copied = lefts_of(from);
    if (copied == nullptr) return;
    for (int row = to.top; row < to.bottom; ++row) {
        const int source_row = origin.row + (row - to.top);
        // A right half at the copy's left edge, a left half at its right edge.
        if (copied->count({source_row, origin.col - 1}) > 0) blank(onto, row, to.left);
        for (auto left = copied->lower_bound({source_row, origin.col});
             left != copied->end() && left->first == source_row && left->second < origin.col + to.cols(); ++left) {
            const int col = to.left + (left->second - origin.col);
            if (col + 1 < to.right)
                wide_lefts[onto].insert({row, col});
            else
                blank(onto, row, col);
        }
    }
}

} // namespace tty
