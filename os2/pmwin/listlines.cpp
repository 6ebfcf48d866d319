#include "listlines.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

size_t ListLines::search_chunk(size_t index) const
{
    // Most often the next chunk, when a scan leaves the last one.
    if (recent_ + 1 < chunks_.size()) {
        const Chunk &next = chunks_[recent_ + 1];
        if (index >= next.start && index - next.start < next.lines.size()) return ++recent_;
    }
    auto after = std::partition_point(chunks_.begin(), chunks_.end(),
                                      [index](const Chunk &chunk) { return chunk.start <= index; });
    return recent_ = static_cast<size_t>(after - chunks_.begin()) - 1;
}

size_t ListLines::split(size_t c, size_t index)
{
    // Everything that takes memory comes before any line moves. The room
    // for chunks grows by doubling: room for just one more would move every
    // chunk at each split.
    if (chunks_.size() == chunks_.capacity()) chunks_.reserve(2 * chunks_.size());
    Chunk fresh;
    const size_t at = index - chunks_[c].start;
    if (at == 0 || at == MOST) {
        // Lines that keep coming at one end of a chunk, as appends and
        // inserts at the front do, start a new chunk there rather than leave
        // half-empty ones behind.
        fresh.lines.reserve(STEP);
        fresh.start = index;
        const size_t to = at == 0 ? c : c + 1;
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(to), std::move(fresh));
        return to;
    }
    constexpr auto HALF = static_cast<std::ptrdiff_t>(MOST / 2);
    std::vector<ListBoxLine> lower;
    lower.reserve(MOST / 2 + STEP);
    fresh.lines.reserve(MOST / 2 + STEP);
    Chunk &full = chunks_[c];
    lower.insert(lower.end(), std::make_move_iterator(full.lines.begin()),
                 std::make_move_iterator(full.lines.begin() + HALF));
    fresh.lines.insert(fresh.lines.end(), std::make_move_iterator(full.lines.begin() + HALF),
                       std::make_move_iterator(full.lines.end()));
    full.lines.swap(lower);
    fresh.start = full.start + MOST / 2;
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(fresh));
    return at < MOST / 2 ? c : c + 1;
}

void ListLines::insert(size_t index, ListBoxLine line)
{
    if (chunks_.empty()) {
        Chunk first;
        first.lines.reserve(STEP);
        chunks_.push_back(std::move(first));
    }
    size_t c = index == size_ ? chunks_.size() - 1 : chunk_of(index);
    if (chunks_[c].lines.size() == MOST) {
        // A line between two chunks may as well end the one before.
        if (index == chunks_[c].start && c > 0 && chunks_[c - 1].lines.size() < MOST)
            --c;
        else
            c = split(c, index);
    }
    Chunk &chunk = chunks_[c];
    if (chunk.lines.size() == chunk.lines.capacity()) chunk.lines.reserve(std::min(MOST, chunk.lines.size() + STEP));
    chunk.lines.insert(chunk.lines.begin() + static_cast<std::ptrdiff_t>(index - chunk.start), std::move(line));
    for (size_t k = c + 1; k < chunks_.size(); ++k) ++chunks_[k].start;
    ++size_;
}

void ListLines::give_back_room(Chunk &chunk)
{
    if (chunk.lines.capacity() - chunk.lines.size() < 2 * STEP) return;
    try {
        std::vector<ListBoxLine> tight;
        tight.reserve(chunk.lines.size() + STEP);
        tight.insert(tight.end(), std::make_move_iterator(chunk.lines.begin()),
                     std::make_move_iterator(chunk.lines.end()));
        chunk.lines.swap(tight);
    } catch (const std::bad_alloc &) {
        // The room stays in use; nothing is lost.
    }
}

void ListLines::join_neighbours(size_t c)
{
    size_t other = c;
    if (c > 0) other = c - 1;
    if (c + 1 < chunks_.size() && (other == c || chunks_[c + 1].lines.size() < chunks_[other].lines.size()))
        other = c + 1;
    const size_t left = std::min(c, other), right = std::max(c, other);
    const size_t total = chunks_[left].lines.size() + chunks_[right].lines.size();
    if (other == c || total > MOST / 2) {
        give_back_room(chunks_[c]);
        return;
    }
    std::vector<ListBoxLine> &into = chunks_[left].lines;
    std::vector<ListBoxLine> &from = chunks_[right].lines;
    try {
        into.reserve(total);
    } catch (const std::bad_alloc &) {
        return;  // they stay apart
    }
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(right));
    give_back_room(chunks_[left]);
}

void ListLines::erase(size_t index)
{
    const size_t c = chunk_of(index);
    std::vector<ListBoxLine> &lines = chunks_[c].lines;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index - chunks_[c].start));
    for (size_t k = c + 1; k < chunks_.size(); ++k) --chunks_[k].start;
    --size_;
    if (lines.empty())
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
    else
        join_neighbours(c);
    if (recent_ >= chunks_.size()) recent_ = 0;
}

void ListLines::clear()
{
    chunks_.clear();
    size_ = 0;
    recent_ = 0;
}
