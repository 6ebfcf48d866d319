// The list box's chunked lines against a plain vector: inserts and deletes
// anywhere, across many chunk splits, keep every line where it belongs, each
// line's head stays that of its text, and a sorted insert's search lands
// where a binary search over the vector does.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listlines.h"

namespace {

TEST(ListLines, KeepsTheOrderOfAPlainVectorThroughSplitsAndDeletes)
{
    ListLines lines;
    std::vector<std::string> expected;
    std::mt19937 random(7);
    for (int k = 0; k < 5000; ++k) {
        size_t at = random() % (expected.size() + 1);
        if (k % 3 == 0) at = 0; // the front, as a descending sort of newer files does
        lines.insert(at, ListBoxLine{std::to_string(k), false});
        expected.insert(expected.begin() + static_cast<long>(at), std::to_string(k));
    }
    for (int k = 0; k < 2000; ++k) {
        size_t at = random() % expected.size();
        lines.erase(at);
        expected.erase(expected.begin() + static_cast<long>(at));
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_EQ(lines[k].text, expected[k]) << k;
    lines.clear();
    EXPECT_TRUE(lines.empty());
    lines.insert(0, ListBoxLine{"again", true});
    EXPECT_EQ(lines[0].text, "again");
    EXPECT_TRUE(lines[0].selected);
}

// Texts that often share their first 16 bytes or more, so that the heads
// tie and the texts decide, with bytes above 0x7F, which order after ASCII.
std::string random_text(std::mt19937 &random)
{
    static const char *const starts[] = {"", "99/12/31  13:45:", "99/12/31  13:45:58  2935", "99/12/30"};
    static const char letters[] = {'a', 'b', '\x7f', '\x80', '\xff', ' '};
    std::string text = starts[random() % std::size(starts)];
    for (size_t n = random() % 4; n > 0; --n)
        text += letters[random() % std::size(letters)];
    return text;
}

// The plain binary search that sorted inserts make, over the vector.
size_t bisect_plain(const std::vector<std::string> &texts, const std::string &text, bool descending)
{
    size_t low = 0, high = texts.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int order = text.compare(texts[middle]);
        if (descending ? order > 0 : order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

size_t bisect_lines(const ListLines &lines, const std::string &text, bool descending)
{
    return lines.bisect([&](const LineHead &head, const ListBoxLine &line) {
        const LineHead own = head_of(text);
        const int order = own != head ? (own < head ? -1 : 1) : text.compare(line.text);
        return descending ? order > 0 : order < 0;
    });
}

// Lines come sorted, at the front, anywhere (so that the list is not sorted
// and only the same probes give the same answer), change their text and go.
TEST(ListLines, HeadsFollowTheTextsAndTheSearchProbesAsOverAPlainVector)
{
    ListLines lines;
    std::vector<std::string> expected;
    std::mt19937 random(11);
    for (int step = 0; step < 4000; ++step) {
        const std::string text = random_text(random);
        const bool descending = step % 2 == 0;
        const size_t found = bisect_lines(lines, text, descending);
        ASSERT_EQ(found, bisect_plain(expected, text, descending)) << step;
        const size_t at = random() % 2 == 0 ? found : random() % (expected.size() + 1);
        switch (expected.empty() ? 0 : random() % 4) {
        case 0:
        case 1:
            lines.insert(at, ListBoxLine{text});
            expected.insert(expected.begin() + static_cast<long>(at), text);
            break;
        case 2: {
            const size_t gone = random() % expected.size();
            lines.erase(gone);
            expected.erase(expected.begin() + static_cast<long>(gone));
            break;
        }
        default: {
            const size_t changed = random() % expected.size();
            lines.set_text(changed, text);
            expected[changed] = text;
        }
        }
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(lines[k].text, expected[k]) << step << " " << k;
            ASSERT_EQ(lines.head(k), head_of(expected[k])) << step << " " << k;
        }
    }
    // The heads order as the texts' bytes do wherever they differ.
    for (int k = 0; k < 2000; ++k) {
        const std::string a = random_text(random), b = random_text(random);
        if (head_of(a) != head_of(b)) {
            EXPECT_EQ(head_of(a) < head_of(b), a < b) << a << " " << b;
        }
    }
}

} // namespace
