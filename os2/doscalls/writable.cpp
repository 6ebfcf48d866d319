// The write test of the find calls' read-only attribute.

#include "writable.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/magic.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace doscalls {
namespace {

// File systems whose permissions the kernel decides from the inode alone:
// no server has a say (NFS, CIFS, FUSE), so mode bits and capabilities are
// the whole answer.
constexpr uint32_t XFS_MAGIC = 0x58465342;
constexpr uint32_t F2FS_MAGIC = 0xF2F52010;
constexpr std::array<uint32_t, 6> LOCAL_TYPES = {EXT4_SUPER_MAGIC,      XFS_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC,
                                                 OVERLAYFS_SUPER_MAGIC, F2FS_MAGIC};

// Files of users outside the user namespace show as this one; capabilities
// do not reach them.
constexpr uid_t OVERFLOW_ID = 65534;

// Asked again only when the user changes: every listing asks.
bool overrides_permissions(uid_t user)
{
    static bool known = false;
    static uid_t askedAs = 0;
    static bool overrides = false;
    if (known && askedAs == user) return overrides;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    overrides = syscall(SYS_capget, &header, data) == 0 && (data[0].effective & (1U << CAP_DAC_OVERRIDE)) != 0;
    known = true;
    askedAs = user;
    return overrides;
}

} // namespace

WriteTest::WriteTest(const struct statfs &fs)
{
    readOnly_ = (fs.f_flags & ST_RDONLY) != 0;
    user_ = geteuid();
    overrides_ = overrides_permissions(user_);
    local_ = std::find(LOCAL_TYPES.begin(), LOCAL_TYPES.end(), static_cast<uint32_t>(fs.f_type)) != LOCAL_TYPES.end();
}

bool WriteTest::writable(int dirfd, const char *name, const struct stat &st, bool immutable) const
{
    if (readOnly_ || immutable) return false;
    if (local_ && st.st_uid != OVERFLOW_ID && st.st_gid != OVERFLOW_ID) {
        if (overrides_) return true;
        // The owner's access is the owner's bits, access lists or not.
        if (st.st_uid == user_) return (st.st_mode & S_IWUSR) != 0;
    }
    return faccessat(dirfd, name, W_OK, AT_EACCESS) == 0;
}

} // namespace doscalls
