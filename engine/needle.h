// The text as the text search looks for it in a block of a file.
#pragma once

#include <cstddef>

#include "os2def.h"

// The skip loop compares a window from its right end; here its first two
// comparisons, the window's last byte and the one before, are made for many
// windows at once (32 with AVX2, else 16 with SSE2), with no fold and no
// table, and only a window that passes both is compared on from the right.
// The same windows match, at a small part of the cost per byte.
class Needle {
public:
    static constexpr size_t NONE = static_cast<size_t>(-1);

    Needle(const UCHAR *text, size_t length, bool ignore_case);

    // A file byte as the text is compared with it.
    UCHAR at(UCHAR c) const { return nocase_ && c >= 'a' && c <= 'z' ? static_cast<UCHAR>(c - ('a' - 'A')) : c; }

    // The first start at or after from of a window of data[0, n) that holds
    // the text; NONE when there is none.
    size_t find(const UCHAR *data, size_t n, size_t from) const;

private:
    bool occurs_at(const UCHAR *window) const
    {
        for (size_t j = m_; j-- > 0;)
            if (at(window[j]) != text_[j]) return false;
        return true;
    }
    void cases_of(UCHAR c, UCHAR (&bytes)[2]) const;
    // Each looks at windows from q on, many at a time, while all of them lie
    // within data, and when none holds the text leaves q at the first
    // window it did not look at.
    size_t find32(const UCHAR *data, size_t last, size_t &q) const;
    size_t find16(const UCHAR *data, size_t last, size_t &q) const;

    const UCHAR *text_;
    size_t m_;
    bool nocase_;
    size_t at1_ = 0, at2_ = 0; // the two places of the text tried first
    // The file bytes that match each: a letter in both cases when case is
    // ignored. A lower-case letter of the text then matches no file byte, and
    // the whole comparison turns down what its own byte lets through.
    UCHAR one_[2] = {0, 0}, two_[2] = {0, 0};
};
