#include "text_rows.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// A border line covers nearly a whole side; a few lines of text never do.
constexpr double BORDER_SHARE = 0.9;
// A scroll bar's bevel, lit in the background's colour, lies this close
// before its trough.
constexpr int BEVEL = 3;

using Key = std::tuple<int, int, int>;

Key key(Rgb c) { return {c.r, c.g, c.b}; }

// The commonest colour and the next.
std::pair<Key, Key> two_commonest(const Image &box)
{
    std::map<Key, int> counts;
    for (int y = 0; y < box.cy(); ++y)
        for (int x = 0; x < box.cx(); ++x)
            if (box.counts(x, y)) ++counts[key(box.at(x, y))];
    if (counts.empty()) return {};
    std::vector<std::pair<int, Key>> ranked;
    for (const auto &[colour, count] : counts)
        ranked.push_back({count, colour});
    std::sort(ranked.rbegin(), ranked.rend());
    Key first = ranked[0].second;
    return {first, ranked.size() > 1 ? ranked[1].second : first};
}

struct Interior {
    int left = 0, top = 0, right = -1, bottom = -1;
};

Interior interior(const Image &box)
{
    auto [background, bar] = two_commonest(box);
    // Of the points that count: where another window covers a part of the
    // box, the rest of a border is still one.
    auto border_column = [&](int x) {
        int counted = 0, other = 0;
        for (int y = 0; y < box.cy(); ++y) {
            counted += box.counts(x, y);
            other += box.counts(x, y) && key(box.at(x, y)) != background;
        }
        return counted > 0 && other >= BORDER_SHARE * counted;
    };
    auto border_row = [&](int y) {
        int counted = 0, other = 0;
        for (int x = 0; x < box.cx(); ++x) {
            counted += box.counts(x, y);
            other += box.counts(x, y) && key(box.at(x, y)) != background;
        }
        return counted > 0 && other >= BORDER_SHARE * counted;
    };
    Interior in{0, 0, box.cx() - 1, box.cy() - 1};
    // The vertical scroll bar shows its colour in the right half above the
    // horizontal one, which shows it in the bottom half left of the other.
    for (int x = box.cx() / 2; x <= in.right; ++x) {
        bool found = false;
        for (int y = 0; y < box.cy() / 2 && !found; ++y)
            found = box.counts(x, y) && key(box.at(x, y)) == bar;
        if (!found) continue;
        in.right = x - BEVEL;
        break;
    }
    for (int y = box.cy() / 2; y <= in.bottom; ++y) {
        bool found = false;
        for (int x = 0; x < box.cx() / 2 && !found; ++x)
            found = box.counts(x, y) && key(box.at(x, y)) == bar;
        if (!found) continue;
        in.bottom = y - BEVEL;
        break;
    }
    while (in.left < in.right && border_column(in.left))
        ++in.left;
    while (in.right > in.left && border_column(in.right))
        --in.right;
    while (in.top < in.bottom && border_row(in.top))
        ++in.top;
    while (in.bottom > in.top && border_row(in.bottom))
        --in.bottom;
    return in;
}

} // namespace

std::vector<TextRow> text_rows(const Image &box)
{
    std::vector<TextRow> rows;
    if (box.empty()) return rows;
    const Interior in = interior(box);
    bool in_row = false;
    for (int y = in.top; y <= in.bottom; ++y) {
        int left = -1, right = -1;
        for (int x = in.left; x <= in.right; ++x) {
            if (!box.counts(x, y) || box.at(x, y).brightness() >= DARK) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left < 0) {
            in_row = false;
            continue;
        }
        if (!in_row) rows.push_back(TextRow{y, y, left, right});
        in_row = true;
        TextRow &row = rows.back();
        row.bottom = y;
        row.left = std::min(row.left, left);
        row.right = std::max(row.right, right);
    }
    return rows;
}
