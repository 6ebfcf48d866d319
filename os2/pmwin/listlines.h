// The lines of a list box, kept in chunks so that an insert or a delete
// anywhere moves at most one chunk's lines, however long the list: a search
// that inserts every hit in sorted position stays linear.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct ListBoxLine {
    std::string text;      // held whole, however long
    bool selected = false; // part of the selection
};

class ListLines {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListBoxLine &operator[](size_t index);
    const ListBoxLine &operator[](size_t index) const;
    // index may be size(), to append.
    void insert(size_t index, ListBoxLine line);
    void erase(size_t index);
    void clear();

private:
    // A chunk splits in two when it grows past twice this.
    static constexpr size_t CHUNK = 256;
    // The chunk that holds index, and the index within it.
    std::pair<size_t, size_t> locate(size_t index) const;

    std::vector<std::vector<ListBoxLine>> chunks_;
    size_t size_ = 0;
};
