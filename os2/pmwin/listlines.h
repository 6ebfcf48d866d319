// The lines of a list box, kept in chunks so that an insert or a delete
// anywhere moves at most one chunk's lines, however long the list. Each chunk
// knows the index of its first line, so line k is found by a binary search
// over the chunks, never by walking them, and each probe of a sorted insert
// stays cheap in a full list.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ListBoxLine {
    std::string text;      // held whole, however long; changed through ListLines::set_text
    bool selected = false; // part of the selection
};

// A text's first bytes, padded with NULs, which no text holds, as two
// numbers whose order is that of the bytes: they order two lines as their
// texts do unless they are equal.
struct LineHead {
    uint64_t high = 0, low = 0;
    bool operator==(const LineHead &) const = default;
    auto operator<=>(const LineHead &) const = default;
};
LineHead head_of(std::string_view text);

class ListLines {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListBoxLine &operator[](size_t index)
    {
        const size_t c = chunk_of(index);
        return chunks_[c].lines[index - starts_[c]];
    }
    const ListBoxLine &operator[](size_t index) const
    {
        const size_t c = chunk_of(index);
        return chunks_[c].lines[index - starts_[c]];
    }
    const LineHead &head(size_t index) const
    {
        const size_t c = chunk_of(index);
        return chunks_[c].heads[index - starts_[c]];
    }
    // index may be size(), to append. Throws std::bad_alloc, and then the
    // lines are as they were.
    void insert(size_t index, ListBoxLine line);
    void set_text(size_t index, std::string text);
    void erase(size_t index);
    void clear();

    // The first index whose line the new one goes before, as a binary search
    // over the indexes finds it: the probes are those of a search over a
    // plain array, so a list that is not sorted gets the same answer, but
    // each probe reads only the chunk's heads, which lie side by side, and
    // reads a line only when goes_before(head, line) needs it.
    template <class GoesBefore> size_t bisect(GoesBefore goes_before) const;

private:
    // A full chunk splits; a delete that leaves a chunk and its smaller
    // neighbour fitting in half of one joins them, so deletes never leave
    // many nearly empty chunks behind.
    static constexpr size_t MOST = 64;
    // A chunk's room grows by this many lines at a time, and is given back
    // when twice this is unused: a full list holds little room it does not use.
    static constexpr size_t STEP = 16;

    struct Chunk {
        std::vector<ListBoxLine> lines; // never empty once the insert that made it is done
        std::vector<LineHead> heads;    // one per line, of its text; the same room as lines
        void reserve(size_t room)
        {
            lines.reserve(room);
            heads.reserve(room);
        }
    };

    // The chunk that holds index, which is below size().
    size_t chunk_of(size_t index) const
    {
        if (index >= starts_[recent_] && index - starts_[recent_] < chunks_[recent_].lines.size()) return recent_;
        return search_chunk(index);
    }
    size_t search_chunk(size_t index) const;
    // Makes room for one more line at index in full chunk c; the chunk the
    // line then goes into.
    size_t split(size_t c, size_t index);
    void join_neighbours(size_t c);
    void give_back_room(Chunk &chunk);

    std::vector<Chunk> chunks_;
    // The index of each chunk's first line in the whole list, apart from the
    // chunks: an insert moves the start of every later chunk, and a search
    // reads the starts alone.
    std::vector<size_t> starts_;
    size_t size_ = 0;
    // The chunk found last, tried first: a scan line by line, as painting
    // and measuring do, finds each line at once. Always a chunk while there
    // are lines; one thread uses a box.
    mutable size_t recent_ = 0;
};

template <class GoesBefore> size_t ListLines::bisect(GoesBefore goes_before) const
{
    size_t low = 0, high = size_;
    // The chunks that hold [low, high): the first one starts at or before
    // low, and none from `last` on starts before high.
    size_t first = 0, last = chunks_.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const auto after = std::upper_bound(starts_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                            starts_.begin() + static_cast<std::ptrdiff_t>(last), middle);
        const size_t c = static_cast<size_t>(after - starts_.begin()) - 1;
        const Chunk &chunk = chunks_[c];
        const size_t at = middle - starts_[c];
        if (goes_before(chunk.heads[at], chunk.lines[at])) {
            high = middle;
            last = c + 1;
        } else {
            low = middle + 1;
            first = c;
        }
    }
    return low;
}
