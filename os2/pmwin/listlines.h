// The lines of a list box, kept in chunks so that an insert or a delete
// anywhere moves at most one chunk's lines, however long the list. Each chunk
// knows the index of its first line, so line k is found by a binary search
// over the chunks, never by walking them, and each probe of a sorted insert
// stays cheap in a full list.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct ListBoxLine {
    ListBoxLine() = default;
    explicit ListBoxLine(std::string line, bool isSelected = false) : selected(isSelected)
    {
        set_text(std::move(line));
    }
    void set_text(std::string line)
    {
        text = std::move(line);
        head = {};
        text.copy(head.data(), head.size());
    }

    std::string text;      // held whole, however long; set through set_text
    bool selected = false; // part of the selection
    // The text's first bytes, padded with NULs, which no text holds: they
    // order two lines as their texts do unless they are equal, and lie with
    // the chunk, so that a sorted insert seldom reads a text itself.
    std::array<char, 16> head{};
};

class ListLines {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListBoxLine &operator[](size_t index)
    {
        Chunk &chunk = chunks_[chunk_of(index)];
        return chunk.lines[index - chunk.start];
    }
    const ListBoxLine &operator[](size_t index) const
    {
        const Chunk &chunk = chunks_[chunk_of(index)];
        return chunk.lines[index - chunk.start];
    }
    // index may be size(), to append. Throws std::bad_alloc, and then the
    // lines are as they were.
    void insert(size_t index, ListBoxLine line);
    void erase(size_t index);
    void clear();

private:
    // A full chunk splits; a delete that leaves a chunk and its smaller
    // neighbour fitting in half of one joins them, so deletes never leave
    // many nearly empty chunks behind.
    static constexpr size_t MOST = 64;
    // A chunk's room grows by this many lines at a time, and is given back
    // when twice this is unused: a full list holds little room it does not use.
    static constexpr size_t STEP = 16;

    struct Chunk {
        std::vector<ListBoxLine> lines;  // never empty once the insert that made it is done
        size_t start = 0;                // index of its first line in the whole list
    };

    // The chunk that holds index, which is below size().
    size_t chunk_of(size_t index) const
    {
        const Chunk &chunk = chunks_[recent_];
        if (index >= chunk.start && index - chunk.start < chunk.lines.size()) return recent_;
        return search_chunk(index);
    }
    size_t search_chunk(size_t index) const;
    // Makes room for one more line at index in full chunk c; the chunk the
    // line then goes into.
    size_t split(size_t c, size_t index);
    void join_neighbours(size_t c);
    void give_back_room(Chunk &chunk);

    std::vector<Chunk> chunks_;
    size_t size_ = 0;
    // The chunk found last, tried first: a scan line by line, as painting
    // and measuring do, finds each line at once. Always a chunk while there
    // are lines; one thread uses a box.
    mutable size_t recent_ = 0;
};
