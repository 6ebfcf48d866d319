// Packing of host times into FDATE and FTIME.

#include "filetime.h"

#include <array>

namespace doscalls {
namespace {

constexpr int FIRST_YEAR = 1980;
constexpr int LAST_YEAR = FIRST_YEAR + 127;
constexpr time_t DAY = 24 * 60 * 60;

void pack(std::tm local, bool known, time_t when, FDATE &date, FTIME &time)
{
    // A time too far out for the host's calendar is taken by its sign.
    if (known ? local.tm_year + 1900 < FIRST_YEAR : when < 0) {
        local = std::tm{};
        local.tm_year = FIRST_YEAR - 1900;
        local.tm_mday = 1;
    } else if (!known || local.tm_year + 1900 > LAST_YEAR) {
        local = std::tm{};
        local.tm_year = LAST_YEAR - 1900;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 23;
        local.tm_min = 59;
        local.tm_sec = 58;
    }
    date.year = static_cast<USHORT>(local.tm_year + 1900 - FIRST_YEAR);
    date.month = static_cast<USHORT>(local.tm_mon + 1);
    date.day = static_cast<USHORT>(local.tm_mday);
    time.hours = static_cast<USHORT>(local.tm_hour);
    time.minutes = static_cast<USHORT>(local.tm_min);
    time.twosecs = static_cast<USHORT>(local.tm_sec / 2);
}

// Local days met lately. A conversion costs more than all the rest of
// describing a file, and a tree's files are often made, changed or read on
// a few days. A day whose first and last second lie on its date at one
// offset from UTC is a day of 86,400 seconds at that offset (no zone changes
// its offset twice within a day), so any time in it converts by arithmetic.
// A day is checked only once a second time falls in it: a day met once costs
// nothing beyond the conversion that found it.
struct Day {
    enum State { Unknown, Seen, Even, Uneven } state = Unknown;
    time_t start = 0; // its midnight, as a host time
    std::tm midnight{};
};

struct Zone {
    long timezone = 0;
    int daylight = 0;
    const char *names[2] = {nullptr, nullptr};
    bool operator==(const Zone &) const = default;
};

// What tzset leaves for the zone in force: a change of TZ made known to the
// C library forgets the days.
Zone zone_now() { return {::timezone, ::daylight, {::tzname[0], ::tzname[1]}}; }

struct Days {
    Zone zone;
    std::array<Day, 4> days;
    size_t next = 0; // the slot a new day takes
};

bool same_date(const std::tm &a, const std::tm &b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

bool even(const Day &day)
{
    std::tm first{}, last{};
    const time_t end = day.start + DAY - 1;
    return localtime_r(&day.start, &first) != nullptr && localtime_r(&end, &last) != nullptr &&
           same_date(first, day.midnight) && same_date(last, day.midnight) && first.tm_gmtoff == last.tm_gmtoff &&
           first.tm_hour == 0 && first.tm_min == 0 && first.tm_sec == 0 && last.tm_hour == 23 && last.tm_min == 59 &&
           last.tm_sec == 59;
}

// Each thread that describes files keeps days of its own.
Days &days_of_zone()
{
    static thread_local Days kept;
    if (const Zone now = zone_now(); kept.zone != now) kept = Days{now, {}, 0};
    return kept;
}

enum class Found { Converted, Uneven, NoDay };

// The local time of when, from a day met before where that day is even.
Found from_days(Days &kept, time_t when, std::tm &local)
{
    for (Day &day : kept.days) {
        if (day.state == Day::Unknown || when < day.start || when - day.start >= DAY) continue;
        if (day.state == Day::Seen) day.state = even(day) ? Day::Even : Day::Uneven;
        if (day.state == Day::Uneven) return Found::Uneven;
        const auto seconds = static_cast<int>(when - day.start);
        local = day.midnight;
        local.tm_hour = seconds / 3600;
        local.tm_min = seconds / 60 % 60;
        local.tm_sec = seconds % 60;
        return Found::Converted;
    }
    return Found::NoDay;
}

// A new day takes the place of one met only once, where there is one: a
// day that converts times stays while the times of many days met once
// each, as the change times of a tree are, pass through the other places.
void remember_day(Days &kept, time_t when, const std::tm &local)
{
    size_t slot = kept.next;
    for (size_t k = 0; k < kept.days.size(); ++k) {
        const size_t at = (kept.next + k) % kept.days.size();
        if (kept.days[at].state != Day::Even) {
            slot = at;
            break;
        }
    }
    Day &day = kept.days[slot];
    kept.next = (slot + 1) % kept.days.size();
    day.state = Day::Seen;
    day.start = when - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    day.midnight = local;
    day.midnight.tm_hour = day.midnight.tm_min = day.midnight.tm_sec = 0;
}

} // namespace

void pack_time(time_t when, FDATE &date, FTIME &time)
{
    Days &kept = days_of_zone();
    std::tm local{};
    const Found found = from_days(kept, when, local);
    bool known = found == Found::Converted;
    if (!known) {
        known = localtime_r(&when, &local) != nullptr;
        // A day that changes its offset is converted time by time, and
        // stays known as such.
        if (known && found == Found::NoDay) remember_day(kept, when, local);
    }
    pack(local, known, when, date, time);
}

} // namespace doscalls
