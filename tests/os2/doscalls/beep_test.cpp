// DosBeep: valid tones reach the driver's hook and return; tones outside
// the platform's range are refused and never sound.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "tone.h"

namespace {

// A plain function serves as the hook and can carry no state, so the tones it gets are kept here,
// in order.
std::vector<std::pair<USHORT, USHORT>> heard;

void listen(USHORT frequency, USHORT duration) { heard.emplace_back(frequency, duration); }

class DosBeepTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives each test, so it must start empty.
        heard.clear();
        os2_tone_hook = listen;
    }
    void TearDown() override { os2_tone_hook = nullptr; }
};

TEST_F(DosBeepTest, ValidTonesReturnAfterTheHookHeardThem)
{
    // 37 and 32767 are the ends of the accepted range, and a duration of 0 is accepted too.
    const std::pair<USHORT, USHORT> tones[] = {{400, 20}, {37, 0}, {32767, 5}, {1440, 0}};
    for (const auto &[frequency, duration] : tones)
        EXPECT_EQ(DosBeep(frequency, duration), NO_ERROR);
    EXPECT_EQ(heard, (std::vector<std::pair<USHORT, USHORT>>(std::begin(tones), std::end(tones))));
}

TEST_F(DosBeepTest, FrequenciesOutsideTheRangeAreRefusedSilently)
{
    // 36 and 32768 lie one step outside the range; 65535 is the largest USHORT.
    for (USHORT frequency : {0, 36, 32768, 65535}) {
        SCOPED_TRACE(frequency);
        EXPECT_EQ(DosBeep(frequency, 1000), ERROR_INVALID_PARAMETER);
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(DosBeepTest, WithoutAHookTheToneStillReturns)
{
    // Undoes what SetUp installed, so the result cannot depend on a listener.
    os2_tone_hook = nullptr;
    EXPECT_EQ(DosBeep(880, 10), NO_ERROR);
}

} // namespace
