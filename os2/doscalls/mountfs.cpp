// File systems by mount: a mount's type and flags are read once.

#include "mountfs.h"

#include <sys/vfs.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace doscalls {
namespace {

// Newer kernels name a mount by a number never given to another; older
// ones may give an unmounted one's number again, so the device must agree
// too. Not yet in every system's headers.
constexpr unsigned MOUNT_ID_UNIQUE = 0x4000U;

struct Known {
    uint64_t mount;
    uint32_t major, minor;
    struct statfs fs;
    bool is(const struct statx &s) const
    {
        return mount == s.stx_mnt_id && major == s.stx_dev_major && minor == s.stx_dev_minor;
    }
};

} // namespace

bool status_of(int fd, struct statx &status)
{
    return statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT,
                 STATX_BASIC_STATS | STATX_MNT_ID | MOUNT_ID_UNIQUE | STATX_BTIME, &status) == 0;
}

bool fs_of(int fd, const struct statx &status, struct statfs &fs)
{
    // Older kernels name no mount: they are asked every time.
    if ((status.stx_mask & (STATX_MNT_ID | MOUNT_ID_UNIQUE)) == 0) return fstatfs(fd, &fs) == 0;
    // A walk meets few mounts; the one met last is met most.
    static std::vector<Known> known;
    auto found = std::find_if(known.begin(), known.end(), [&](const Known &k) { return k.is(status); });
    if (found != known.end()) {
        std::iter_swap(found, known.begin());
        fs = known.front().fs;
        return true;
    }
    if (fstatfs(fd, &fs) != 0) return false;
    known.insert(known.begin(), Known{status.stx_mnt_id, status.stx_dev_major, status.stx_dev_minor, fs});
    return true;
}

bool fs_of(int fd, struct statfs &fs)
{
    struct statx status;
    return status_of(fd, status) && fs_of(fd, status, fs);
}

} // namespace doscalls
