// Which host names need a stand-in: every byte value, at every place of a
// name, in names short and long, against the plain rule byte by byte.

#include <string>

#include <gtest/gtest.h>

#include "names.h"

namespace {

bool needs_stand_in(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '\\'; }

TEST(Names, APlainNameHasNoByteThatNeedsAStandIn)
{
    EXPECT_TRUE(doscalls::plain_name(""));
    for (size_t length = 1; length <= 20; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (int value = 0; value < 256; ++value) {
                std::string name(length, 'x');
                name[at] = static_cast<char>(value);
                ASSERT_EQ(doscalls::plain_name(name), !needs_stand_in(static_cast<unsigned char>(value)))
                    << "byte " << value << " at " << at << " of " << length;
            }
        }
    }
    // Bytes above 0x7F around a plain one, as UTF-8 letters are.
    EXPECT_TRUE(doscalls::plain_name("\xc3\xa9t\xc3\xa9 \xe2\x82\xac.txt"));
    EXPECT_FALSE(doscalls::plain_name("\xc3\xa9t\xc3\xa9\x1f\xe2\x82\xac.txt"));
}

} // namespace
