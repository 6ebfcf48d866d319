// Packing of host times into FDATE and FTIME.

#include "filetime.h"

namespace doscalls {
namespace {

constexpr int FIRST_YEAR = 1980;
constexpr int LAST_YEAR = FIRST_YEAR + 127;

}  // namespace

void pack_time(time_t when, FDATE &date, FTIME &time)
{
    std::tm local{};
    // A time too far out for the host's calendar is taken by its sign.
    const bool known = localtime_r(&when, &local) != nullptr;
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

}  // namespace doscalls
