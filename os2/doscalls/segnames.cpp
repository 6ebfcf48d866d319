#include "segnames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char *SHM_DIR = "/dev/shm";
// The layer's own names: no other name in the directory is ever touched.
constexpr const char *PREFIX = "pmseg.";

// Digits up to the next dot (or the end when last); false for anything else.
template <typename N> bool take_number(const char *&at, N &value, bool last)
{
    const char *end = at + strlen(at);
    const char *stop = last ? end : static_cast<const char *>(memchr(at, '.', static_cast<size_t>(end - at)));
    if (stop == nullptr || stop == at || *at == '+' || *at == '-') return false;
    auto [ptr, ec] = std::from_chars(at, stop, value);
    if (ec != std::errc() || ptr != stop) return false;
    at = last ? stop : stop + 1;
    return true;
}

// Calls each(name, owner, sel) for this user's segment names.
template <typename Each> void for_each_own_name(Each each)
{
    DIR *dir = opendir(SHM_DIR);
    if (dir == nullptr) return;
    const uid_t me = geteuid();
    while (const dirent *entry = readdir(dir)) {
        auto parsed = parse_segment_name(entry->d_name);
        if (!parsed) continue;
        struct stat st {};
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != me) continue;
        each(dirfd(dir), entry->d_name, parsed->first);
    }
    closedir(dir);
}

} // namespace

std::optional<unsigned long long> process_start(pid_t pid)
{
    if (pid <= 0) return std::nullopt;
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[1024];
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) return std::nullopt;
    text[got] = '\0';
    // The command name may hold blanks and parentheses: fields are counted
    // from the last ')'; the start time is field 22, the 20th after it.
    const char *at = strrchr(text, ')');
    if (at == nullptr) return std::nullopt;
    for (int field = 0; field < 20; ++field) {
        at = strchr(at + 1, ' ');
        if (at == nullptr) return std::nullopt;
    }
    unsigned long long start = 0;
    ++at;
    auto [ptr, ec] = std::from_chars(at, text + got, start);
    if (ec != std::errc() || ptr == at) return std::nullopt;
    return start;
}

SegmentOwner this_process()
{
    static SegmentOwner known{0, 0};
    pid_t pid = getpid();
    if (known.pid != pid) known = SegmentOwner{pid, process_start(pid).value_or(0)};
    return known;
}

std::string segment_path(const SegmentOwner &owner, USHORT sel)
{
    char path[96];
    snprintf(path, sizeof path, "%s/%s%d.%llu.%u", SHM_DIR, PREFIX, static_cast<int>(owner.pid), owner.start,
             static_cast<unsigned>(sel));
    return path;
}

std::optional<std::pair<SegmentOwner, USHORT>> parse_segment_name(const char *name)
{
    if (strncmp(name, PREFIX, strlen(PREFIX)) != 0) return std::nullopt;
    const char *at = name + strlen(PREFIX);
    int pid = 0;
    unsigned long long start = 0;
    unsigned sel = 0;
    if (!take_number(at, pid, false) || !take_number(at, start, false) || !take_number(at, sel, true))
        return std::nullopt;
    if (pid <= 0 || sel == 0 || sel > 0xFFFF) return std::nullopt;
    return std::pair{SegmentOwner{pid, start}, static_cast<USHORT>(sel)};
}

void sweep_dead_segments()
{
    // Without the host's process table every process would look gone.
    if (!process_start(getpid())) return;
    for_each_own_name([](int dir, const char *name, const SegmentOwner &owner) {
        if (process_start(owner.pid) != owner.start) unlinkat(dir, name, 0);
    });
}

void remove_segment_names(const SegmentOwner &owner)
{
    for_each_own_name([&owner](int dir, const char *name, const SegmentOwner &named) {
        if (named.pid == owner.pid && named.start == owner.start) unlinkat(dir, name, 0);
    });
}
