// Segments: host shared-memory objects of this user (mode 0600), mapped into
// each process that holds a selector for them. A selector is a name of the
// object for this process (see segnames.h); giving is a second hard link
// named for the recipient, which maps it when it first asks.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "doscalls.h"
#include "segnames.h"

namespace {

constexpr size_t LARGEST_SEGMENT = 65536;

struct Segment {
    void *base;
    size_t size;
    bool giveable;
};

// This process's selectors. A forked child starts with none of its parent's.
struct Registry {
    std::mutex lock;
    pid_t pid = getpid();
    std::map<SEL, Segment> segments;

    std::map<SEL, Segment> &mine()
    {
        if (pid != getpid()) {
            for (auto &[sel, seg] : segments)
                munmap(seg.base, seg.size);
            segments.clear();
            pid = getpid();
        }
        return segments;
    }

    // Normal exit takes this process's names with it, those given to it and
    // never taken up included; the memory goes with the last name and map.
    ~Registry() { remove_segment_names(this_process()); }
};

Registry &registry()
{
    static Registry r;
    return r;
}

// The owner's own mode only, whatever the umask; refused otherwise.
bool private_mode(int fd) { return fchmod(fd, S_IRUSR | S_IWUSR) == 0; }

void *map_shared(int fd, size_t size)
{
    void *base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return base == MAP_FAILED ? nullptr : base;
}

// A name given to this process for sel, mapped; nothing when there is none
// or it is not this user's own private memory.
std::optional<Segment> take_up(SEL sel)
{
    int fd = open(segment_path(this_process(), sel).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    bool fits = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0 &&
                st.st_size > 0 && static_cast<size_t>(st.st_size) <= LARGEST_SEGMENT;
    void *base = fits ? map_shared(fd, static_cast<size_t>(st.st_size)) : nullptr;
    close(fd);
    if (base == nullptr) return std::nullopt;
    return Segment{base, static_cast<size_t>(st.st_size), true};
}

// The segment this process holds as sel, taking up a given one on first use.
Segment *held(std::map<SEL, Segment> &mine, SEL sel)
{
    if (sel == 0) return nullptr;
    if (auto found = mine.find(sel); found != mine.end()) return &found->second;
    auto given = take_up(sel);
    if (!given) return nullptr;
    return &mine.emplace(sel, *given).first->second;
}

// A new name for the recipient's selector, made exclusively so that two
// givers never pick the same one.
USHORT link_for(const std::string &from, const SegmentOwner &recipient, const std::map<SEL, Segment> *mine, SEL &given)
{
    for (unsigned sel = 1; sel <= 0xFFFF; ++sel) {
        if (mine != nullptr && mine->count(static_cast<SEL>(sel)) != 0) continue;
        if (link(from.c_str(), segment_path(recipient, static_cast<SEL>(sel)).c_str()) == 0) {
            given = static_cast<SEL>(sel);
            return NO_ERROR;
        }
        if (errno == EACCES || errno == EPERM) return ERROR_ACCESS_DENIED;
        if (errno != EEXIST) return ERROR_NOT_ENOUGH_MEMORY;
    }
    // Every selector of the recipient is taken.
    return ERROR_NOT_ENOUGH_MEMORY;
}

} // namespace

USHORT DosAllocSeg(USHORT usSize, PSEL pSel, USHORT fAlloc)
{
    if (pSel == nullptr) return ERROR_INVALID_PARAMETER;
    const size_t size = usSize == 0 ? LARGEST_SEGMENT : usSize;
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    auto &mine = r.mine();
    sweep_dead_segments();
    const SegmentOwner me = this_process();
    for (unsigned sel = 1; sel <= 0xFFFF; ++sel) {
        if (mine.count(static_cast<SEL>(sel)) != 0) continue;
        const std::string path = segment_path(me, static_cast<SEL>(sel));
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return ERROR_NOT_ENOUGH_MEMORY;
        void *base = nullptr;
        if (private_mode(fd) && ftruncate(fd, static_cast<off_t>(size)) == 0) base = map_shared(fd, size);
        close(fd);
        if (base == nullptr) {
            unlink(path.c_str());
            return ERROR_NOT_ENOUGH_MEMORY;
        }
        mine.emplace(static_cast<SEL>(sel), Segment{base, size, (fAlloc & SEG_GIVEABLE) != 0});
        *pSel = static_cast<SEL>(sel);
        return NO_ERROR;
    }
    return ERROR_NOT_ENOUGH_MEMORY;
}

USHORT DosGiveSeg(SEL sel, PID pidRecipient, PSEL pSelRecipient)
{
    if (pSelRecipient == nullptr) return ERROR_INVALID_PARAMETER;
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    auto &mine = r.mine();
    const Segment *seg = held(mine, sel);
    if (seg == nullptr) return ERROR_INVALID_HANDLE;
    if (!seg->giveable) return ERROR_ACCESS_DENIED;

    const auto pid = static_cast<pid_t>(pidRecipient);
    if (pid <= 0 || static_cast<PID>(pid) != pidRecipient) return ERROR_INVALID_PARAMETER;
    char proc[32];
    snprintf(proc, sizeof proc, "/proc/%d", static_cast<int>(pid));
    struct stat st {};
    if (stat(proc, &st) != 0) return ERROR_INVALID_PARAMETER;
    if (st.st_uid != geteuid()) return ERROR_ACCESS_DENIED;
    auto start = process_start(pid);
    if (!start) return ERROR_INVALID_PARAMETER;

    const SegmentOwner me = this_process();
    const SegmentOwner recipient{pid, *start};
    // A give to this process must not name a selector it already holds.
    const bool to_self = recipient.pid == me.pid && recipient.start == me.start;
    SEL given = 0;
    USHORT error = link_for(segment_path(me, sel), recipient, to_self ? &mine : nullptr, given);
    if (error == NO_ERROR) *pSelRecipient = given;
    return error;
}

USHORT DosFreeSeg(SEL sel)
{
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    auto &mine = r.mine();
    Segment *seg = held(mine, sel);
    if (seg == nullptr) return ERROR_INVALID_HANDLE;
    munmap(seg->base, seg->size);
    mine.erase(sel);
    unlink(segment_path(this_process(), sel).c_str());
    return NO_ERROR;
}

PVOID MAKEP(SEL sel, USHORT off)
{
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    const Segment *seg = held(r.mine(), sel);
    if (seg == nullptr || off >= seg->size) return nullptr;
    return static_cast<char *>(seg->base) + off;
}
