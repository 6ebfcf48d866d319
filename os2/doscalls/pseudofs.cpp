// Recognises kernel pseudo file systems by their statfs type.

#include "pseudofs.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "mountfs.h"

namespace doscalls {
namespace {

// Types the kernel has but does not name in <linux/magic.h>.
constexpr uint32_t CONFIGFS_MAGIC = 0x62656570;
constexpr uint32_t MQUEUE_MAGIC = 0x19800202;
constexpr uint32_t FUSECTL_MAGIC = 0x65735543;

// The size must equal the number of entries: a larger one would fill the rest with zeros, and type
// 0 would then match.
constexpr std::array<uint32_t, 21> PSEUDO_TYPES = {
    PROC_SUPER_MAGIC,     SYSFS_MAGIC,   DEVPTS_SUPER_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
    DEBUGFS_MAGIC,        TRACEFS_MAGIC, SECURITYFS_MAGIC,   BPF_FS_MAGIC,       PSTOREFS_MAGIC,
    CONFIGFS_MAGIC,       MQUEUE_MAGIC,  BINFMTFS_MAGIC,     FUSECTL_MAGIC,      AUTOFS_SUPER_MAGIC,
    EFIVARFS_MAGIC,       SELINUX_MAGIC, SMACK_MAGIC,        NSFS_MAGIC,         RDTGROUP_SUPER_MAGIC,
    BINDERFS_SUPER_MAGIC,
};

} // namespace

bool pseudo_fs(const struct statfs &fs)
{
    // f_type is a signed word whose width varies by platform; cut to 32 bits, a magic with its top
    // bit set, such as 0xF97CFF8C, still compares equal.
    const auto type = static_cast<uint32_t>(fs.f_type);
    return std::find(PSEUDO_TYPES.begin(), PSEUDO_TYPES.end(), type) != PSEUDO_TYPES.end();
}

bool on_pseudo_fs(const std::string &hostPath)
{
    struct statfs fs;
    // A path that cannot be asked counts as ordinary; fs is read only after statfs has filled it.
    return statfs(hostPath.c_str(), &fs) == 0 && pseudo_fs(fs);
}

bool on_pseudo_fs(int fd)
{
    struct statfs fs;
    // Goes through fs_of, since a walk asks at each change of device; failure again gives false.
    return fs_of(fd, fs) && pseudo_fs(fs);
}

} // namespace doscalls
