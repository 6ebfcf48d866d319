// Host times as the file system's packed FDATE and FTIME, in local time.
// Layer-internal.
#pragma once

#include <ctime>

#include "doscalls.h"

namespace doscalls {

// Times before 1980 give 1980-01-01 00:00:00, times after the last one the
// fields can hold (2107-12-31 23:59:58) give that one.
void pack_time(time_t when, FDATE &date, FTIME &time);

} // namespace doscalls
