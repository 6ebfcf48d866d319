/*
 * Keeps a hash of each line's text per list and compares it with the lines found at the next look,
 * so that lines added at the end are told apart from other changes. look_at_lines keeps the
 * generation in the shared map, list_generation only reads it, and a list with no entry has
 * generation 0.
 */
#include "list_watch.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "listbox.h"

namespace {

struct SeenLines {
    ULONG generation = 0;
    std::vector<size_t> hashes; // one a line, of its text
};

std::map<HWND, SeenLines> seen;

} // namespace

ULONG list_generation(HWND list)
{
    auto it = seen.find(list);
    return it == seen.end() ? 0 : it->second.generation;
}

ListChange look_at_lines(HWND list)
{
    const ListBox *box = listbox_of(list);
    if (box == nullptr) {
        seen.erase(list);
        return {};
    }
    const bool first_look = seen.find(list) == seen.end();
    SeenLines &lines = seen[list];
    ListChange change{first_look, false, lines.hashes.size(), box->lines.size()};
    std::vector<size_t> now(box->lines.size());
    for (size_t k = 0; k < now.size(); ++k)
        now[k] = std::hash<std::string_view>{}(box->lines[k].text);
    // The size test must come first: std::equal reads one new hash for each old one and would run
    // past the end of a shorter list. Old lines a, b against a, b, c match; against a, c, b they
    // do not. A first look has no old hashes and matches.
    change.renumbered =
        now.size() < lines.hashes.size() || !std::equal(lines.hashes.begin(), lines.hashes.end(), now.begin());
    if (change.renumbered) ++lines.generation;
    lines.hashes = std::move(now);
    return change;
}

void forget_lists() { seen.clear(); }

void forget_lists_but(const std::vector<HWND> &windows)
{
    std::erase_if(seen, [&](const auto &entry) {
        return std::find(windows.begin(), windows.end(), entry.first) == windows.end();
    });
}
