#include "listlines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

// Texts that agree in their first 16 bytes get equal heads, so a tie has to be settled on the
// texts themselves. "ab" gives high 0x6162000000000000 and low 0.
LineHead head_of(std::string_view text)
{
    unsigned char bytes[16] = {};
    std::memcpy(bytes, text.data(), std::min(text.size(), sizeof bytes));
    // Read as big-endian numbers, the first byte weighs most, as in memcmp.
    auto number = [](const unsigned char *from) {
        uint64_t value;
        std::memcpy(&value, from, sizeof value);
        return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
    };
    return {number(bytes), number(bytes + 8)};
}

size_t ListLines::search_chunk(size_t index) const
{
    // Most often the next chunk, when a scan leaves the last one.
    const size_t next = recent_ + 1;
    if (next < chunks_.size() && index >= starts_[next] && index - starts_[next] < chunks_[next].lines.size())
        return recent_ = next;
    // The first start beyond index belongs to the chunk after the wanted one: with starts 0, 64,
    // 128 and index 70 it is entry 2, so chunk 1 is returned. The first start is 0, so the
    // subtraction can't wrap.
    auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    return recent_ = static_cast<size_t>(after - starts_.begin()) - 1;
}

size_t ListLines::split(size_t c, size_t index)
{
    // Everything that takes memory comes before any line moves. The room
    // for chunks grows by doubling: room for just one more would move every
    // chunk at each split.
    if (chunks_.size() == chunks_.capacity()) chunks_.reserve(2 * chunks_.size());
    starts_.reserve(chunks_.capacity());
    Chunk fresh;
    const size_t at = index - starts_[c];
    if (at == 0 || at == MOST) {
        // Lines that keep coming at one end of a chunk, as appends and
        // inserts at the front do, start a new chunk there rather than leave
        // half-empty ones behind.
        fresh.reserve(STEP);
        // For now the empty chunk may share its start with the chunk after it; insert() then
        // raises the later starts by one, which sets them apart.
        const size_t to = at == 0 ? c : c + 1;
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(to), std::move(fresh));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(to), index);
        return to;
    }
    constexpr auto HALF = static_cast<std::ptrdiff_t>(MOST / 2);
    Chunk lower;
    lower.reserve(MOST / 2 + STEP);
    fresh.reserve(MOST / 2 + STEP);
    Chunk &full = chunks_[c];
    lower.lines.insert(lower.lines.end(), std::make_move_iterator(full.lines.begin()),
                       std::make_move_iterator(full.lines.begin() + HALF));
    fresh.lines.insert(fresh.lines.end(), std::make_move_iterator(full.lines.begin() + HALF),
                       std::make_move_iterator(full.lines.end()));
    lower.heads.assign(full.heads.begin(), full.heads.begin() + HALF);
    fresh.heads.assign(full.heads.begin() + HALF, full.heads.end());
    // The swap leaves the lower half in a smaller allocation, and the old one goes away with
    // lower.
    full.lines.swap(lower.lines);
    full.heads.swap(lower.heads);
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(fresh));
    // Chunk c keeps its start. A full chunk starting at 64 splits into starts 64 and 96, and a
    // line for index 96 goes first in the upper one.
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(c) + 1, starts_[c] + MOST / 2);
    return at < MOST / 2 ? c : c + 1;
}

void ListLines::insert(size_t index, ListBoxLine line)
{
    const LineHead head = head_of(line.text);
    if (chunks_.empty()) {
        Chunk first;
        first.reserve(STEP);
        starts_.reserve(1);
        chunks_.push_back(std::move(first));
        starts_.push_back(0);
    }
    size_t c = index == size_ ? chunks_.size() - 1 : chunk_of(index);
    if (chunks_[c].lines.size() == MOST) {
        // A line between two chunks may as well end the one before.
        if (index == starts_[c] && c > 0 && chunks_[c - 1].lines.size() < MOST)
            --c;
        else
            c = split(c, index);
    }
    Chunk &chunk = chunks_[c];
    if (chunk.lines.size() == chunk.lines.capacity() || chunk.heads.size() == chunk.heads.capacity())
        chunk.reserve(std::min(MOST, chunk.lines.size() + STEP));
    const auto at = static_cast<std::ptrdiff_t>(index - starts_[c]);
    chunk.lines.insert(chunk.lines.begin() + at, std::move(line));
    chunk.heads.insert(chunk.heads.begin() + at, head);
    for (size_t k = c + 1; k < starts_.size(); ++k)
        ++starts_[k];
    ++size_;
}

void ListLines::give_back_room(Chunk &chunk)
{
    // With room for 64 and 32 lines left, the chunk shrinks to room for 48, so the next few
    // inserts need no allocation.
    if (chunk.lines.capacity() - chunk.lines.size() < 2 * STEP) return;
    try {
        Chunk tight;
        tight.reserve(chunk.lines.size() + STEP);
        tight.lines.insert(tight.lines.end(), std::make_move_iterator(chunk.lines.begin()),
                           std::make_move_iterator(chunk.lines.end()));
        tight.heads.assign(chunk.heads.begin(), chunk.heads.end());
        chunk.lines.swap(tight.lines);
        chunk.heads.swap(tight.heads);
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
    Chunk &into = chunks_[left];
    Chunk &from = chunks_[right];
    try {
        into.reserve(total);
    } catch (const std::bad_alloc &) {
        return; // they stay apart
    }
    into.lines.insert(into.lines.end(), std::make_move_iterator(from.lines.begin()),
                      std::make_move_iterator(from.lines.end()));
    into.heads.insert(into.heads.end(), from.heads.begin(), from.heads.end());
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(right));
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(right));
    give_back_room(chunks_[left]);
}

void ListLines::erase(size_t index)
{
    const size_t c = chunk_of(index);
    std::vector<ListBoxLine> &lines = chunks_[c].lines;
    const auto at = static_cast<std::ptrdiff_t>(index - starts_[c]);
    lines.erase(lines.begin() + at);
    chunks_[c].heads.erase(chunks_[c].heads.begin() + at);
    for (size_t k = c + 1; k < starts_.size(); ++k)
        --starts_[k];
    --size_;
    if (lines.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(c));
    } else
        join_neighbours(c);
    if (recent_ >= chunks_.size()) recent_ = 0;
}

void ListLines::set_text(size_t index, std::string text)
{
    const size_t c = chunk_of(index);
    const size_t at = index - starts_[c];
    // The head is computed while text still holds its bytes; the next line moves them away.
    chunks_[c].heads[at] = head_of(text);
    chunks_[c].lines[at].text = std::move(text);
}

void ListLines::clear()
{
    chunks_.clear();
    starts_.clear();
    size_ = 0;
    recent_ = 0;
}
