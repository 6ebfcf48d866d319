// The list box's chunked lines against a plain vector: inserts and deletes
// anywhere, across many chunk splits, keep every line where it belongs.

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

} // namespace
