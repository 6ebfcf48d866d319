#include "listlines.h"

#include <iterator>

std::pair<size_t, size_t> ListLines::locate(size_t index) const
{
    size_t chunk = 0;
    while (chunk < chunks_.size() && index >= chunks_[chunk].size())
        index -= chunks_[chunk++].size();
    return {chunk, index};
}

ListBoxLine &ListLines::operator[](size_t index)
{
    auto [chunk, at] = locate(index);
    return chunks_[chunk][at];
}

const ListBoxLine &ListLines::operator[](size_t index) const
{
    auto [chunk, at] = locate(index);
    return chunks_[chunk][at];
}

void ListLines::insert(size_t index, ListBoxLine line)
{
    auto [chunk, at] = locate(index);
    if (chunk == chunks_.size()) {
        // At the end: into the last chunk, or a first one.
        if (chunks_.empty()) chunks_.emplace_back();
        chunk = chunks_.size() - 1;
        at = chunks_[chunk].size();
    }
    std::vector<ListBoxLine> &lines = chunks_[chunk];
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    ++size_;
    if (lines.size() > 2 * CHUNK) {
        std::vector<ListBoxLine> upper(std::make_move_iterator(lines.begin() + CHUNK),
                                       std::make_move_iterator(lines.end()));
        lines.resize(CHUNK);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(upper));
    }
}

void ListLines::erase(size_t index)
{
    auto [chunk, at] = locate(index);
    std::vector<ListBoxLine> &lines = chunks_[chunk];
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    --size_;
    if (lines.empty()) chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
}

void ListLines::clear()
{
    chunks_.clear();
    size_ = 0;
}
