// pack_time keeps the local days it met and converts times within them by
// arithmetic. Whatever it keeps, every time must pack as the C library's own
// conversion of that time alone does: on days whose offset changes (by an
// hour, by half an hour, at midnight or just after it), in zones without
// changes, and after the zone itself changes.

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filetime.h"

namespace {

struct Packed {
    int year, month, day, hours, minutes, twosecs;
    bool operator==(const Packed &) const = default;
};

void PrintTo(const Packed &p, std::ostream *os)
{
    *os << p.year << "-" << p.month << "-" << p.day << " " << p.hours << ":" << p.minutes << ":" << 2 * p.twosecs;
}

Packed packed(time_t when)
{
    FDATE date{};
    FTIME time{};
    doscalls::pack_time(when, date, time);
    return {date.year + 1980, date.month, date.day, time.hours, time.minutes, time.twosecs};
}

Packed converted_alone(time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec / 2};
}

void use_zone(const char *zone)
{
    setenv("TZ", zone, 1);
    tzset();
}

// The moments of a year at which the zone's offset changes, to the second.
std::vector<time_t> changes_in(int year)
{
    std::tm first{};
    first.tm_year = year - 1900;
    first.tm_mday = 1;
    const time_t start = timegm(&first);
    std::vector<time_t> changes;
    auto offset = [](time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return local.tm_gmtoff;
    };
    for (time_t t = start; t < start + 366 * 86400; t += 900) {
        if (offset(t) == offset(t + 900)) continue;
        time_t low = t, high = t + 900; // offset(low) differs from offset(high)
        while (high - low > 1) {
            const time_t middle = low + (high - low) / 2;
            (offset(middle) == offset(low) ? low : high) = middle;
        }
        changes.push_back(high);
    }
    return changes;
}

class PackTime : public testing::Test {
protected:
    void TearDown() override { use_zone("UTC0"); }
};

TEST_F(PackTime, EveryTimePacksAsItsOwnConversion)
{
    const char *zones[] = {
        "CET-1CEST,M3.5.0,M10.5.0/3",           // an hour at 02:00 and 03:00
        "NST3:30NDT,M3.2.0/0:01,M11.1.0/0:01",  // half-hour offsets, just after midnight
        "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", // half an hour
        "<-01>1<+00>0,M3.5.0/0,M10.5.0/1",      // at midnight itself
        "UTC0",
        "XST-3",
    };
    std::mt19937 random(19870101);
    time_t last = 946684800; // 2000-01-01
    for (int round = 0; round < 2; ++round) {
        for (const char *zone : zones) {
            use_zone(zone);
            // The day the zone before was left on is that zone's day, not this one's.
            ASSERT_EQ(packed(last), converted_alone(last)) << "at " << last << " after the change to " << zone;
            // Around each change, and at random: runs of times close together,
            // as the files of one tree are, so that kept days are used.
            std::vector<time_t> anchors;
            for (int year : {1996, 2013, 2031})
                for (time_t change : changes_in(year))
                    anchors.push_back(change);
            for (int k = 0; k < 40; ++k)
                anchors.push_back(std::uniform_int_distribution<time_t>(347155200, 4102444800)(random));
            for (time_t anchor : anchors) {
                for (int k = 0; k < 60; ++k) {
                    const time_t spread = k % 3 == 0 ? 2 : k % 3 == 1 ? 3600 : 2 * 86400;
                    const time_t when = anchor + std::uniform_int_distribution<time_t>(-spread, spread)(random);
                    ASSERT_EQ(packed(when), converted_alone(when)) << "at " << when << " in " << zone;
                    last = when;
                }
            }
        }
    }
}

} // namespace
