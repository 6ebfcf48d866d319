// The threads that warm directories ahead of a walk. They open directories
// only (never following a link, never leaving the file system they start
// on), read their names and ask their entries' status; they change nothing
// and hand nothing back.

#include "warming.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <ctime>
#include <string>
#include <vector>

#include "dirfd.h"
#include "doscalls.h"
#include "fsmatch.h"
#include "names.h"

namespace doscalls {
namespace {

// How far ahead the warming runs: four levels below a directory read, as
// long as no more than this many wait (on the benchmark tree, cold, a name
// search takes 0.33 s so, 0.41 s with two levels).
constexpr unsigned LEVELS = 4;
constexpr size_t MOST_WAITING = 512;
// Each directory whose subdirectories wait keeps a descriptor open: a few
// dozen at most, so that the walk never runs short of descriptors.
constexpr int MOST_HELD = 48;
constexpr unsigned MOST_THREADS = 16;

struct Warm {
    std::shared_ptr<const UniqueFd> parent;
    std::string name;
    dev_t device;
    unsigned levels; // how many below it are warmed too
    unsigned generation;
};

struct Warmers {
    std::mutex lock;
    std::condition_variable work;
    std::deque<Warm> waiting;
    unsigned wanted = 0; // threads the walk asked for; 0: none warms
    unsigned started = 0;
    unsigned generation = 0;
    bool readAhead = false; // the files' first bytes too, of those that match
    std::string pattern;
};

std::atomic<int> held{0};

// A descriptor of a directory whose subdirectories are to be warmed; none
// when enough are held already.
std::shared_ptr<const UniqueFd> hold_dir(int fd)
{
    if (held.fetch_add(1) >= MOST_HELD) {
        held.fetch_sub(1);
        return nullptr;
    }
    UniqueFd *dir = nullptr;
    try {
        dir = new UniqueFd(fcntl(fd, F_DUPFD_CLOEXEC, 0));
    } catch (const std::bad_alloc &) {
        held.fetch_sub(1);
        throw;
    }
    // The deleter runs also when the count cannot be made.
    return std::shared_ptr<const UniqueFd>(dir, [](const UniqueFd *gone) {
        delete gone;
        held.fetch_sub(1);
    });
}

Warmers &warmers()
{
    // Never destroyed: its threads wait on it until the program exits.
    static Warmers *w = new Warmers;
    return *w;
}

// Queued unless the walk stopped asking or enough wait already.
void queue(Warm warm)
{
    Warmers &w = warmers();
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.wanted == 0 || warm.generation != w.generation || w.waiting.size() >= MOST_WAITING) return;
    w.waiting.push_back(std::move(warm));
    w.work.notify_one();
}

bool hidden(const char *name) { return name[0] == '.'; }

// The first bytes of a file the search will read: enough for most files
// whole, and a start for the kernel's own read-ahead of a long one. Opened
// as the search opens it, so that a link put in its place is not followed
// and a FIFO does not block.
void read_ahead(int dir, const char *name)
{
    constexpr off_t FIRST_BYTES = 128 * 1024;
    const int file = openat(dir, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return;
    posix_fadvise(file, 0, FIRST_BYTES, POSIX_FADV_WILLNEED);
    close(file);
}

void warm(const Warm &warm, char *entries, size_t room)
{
    bool readAhead;
    std::string pattern;
    {
        Warmers &w = warmers();
        std::lock_guard<std::mutex> hold(w.lock);
        readAhead = w.readAhead;
        pattern = w.pattern;
    }
    const FsPattern wanted(pattern);
    const long long started = monotonic_ns();
    size_t names = 0;
    const UniqueFd dir(
        openat(warm.parent->get(), warm.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!dir || fstat(dir.get(), &st) != 0 || st.st_dev != warm.device) return;
    std::vector<std::string> subdirs;
    for (;;) {
        const ssize_t got = getdents64(dir.get(), entries, room);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got; ++names) {
            const auto *entry = reinterpret_cast<const dirent64 *>(entries + at);
            at += entry->d_reclen;
            if (hidden(entry->d_name)) continue;
            if (entry->d_type == DT_DIR) {
                subdirs.emplace_back(entry->d_name);
            } else if (entry->d_type == DT_REG && readAhead && wanted.matches(shown_name(entry->d_name))) {
                read_ahead(dir.get(), entry->d_name);
            } else if (entry->d_type == DT_REG || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct statx x;
                statx(dir.get(), entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &x);
            }
        }
    }
    // A directory found in memory has its subdirectories there too, likely.
    if (warm.levels == 0 || subdirs.empty() || !waited_for_disk(monotonic_ns() - started, names)) return;
    const std::shared_ptr<const UniqueFd> parent = hold_dir(dir.get());
    if (!parent || !*parent) return;
    for (std::string &name : subdirs)
        queue(Warm{parent, std::move(name), st.st_dev, warm.levels - 1, warm.generation});
}

void *work(void *)
{
    Warmers &w = warmers();
    alignas(dirent64) static thread_local char entries[32768];
    for (;;) {
        Warm next;
        {
            std::unique_lock<std::mutex> hold(w.lock);
            w.work.wait(hold, [&] { return !w.waiting.empty(); });
            next = std::move(w.waiting.front());
            w.waiting.pop_front();
            if (next.generation != w.generation) continue;
        }
        try {
            warm(next, entries, sizeof entries);
        } catch (const std::bad_alloc &) {
            // Nothing is lost: the walk reads the directory itself.
        }
    }
}

} // namespace

long long monotonic_ns()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

bool waited_for_disk(long long ns, size_t entries)
{
    constexpr long long AT_ONCE_NS = 30'000;
    constexpr long long EACH_NS = 400;
    return ns > AT_ONCE_NS + EACH_NS * static_cast<long long>(entries);
}

void warm_below(int dir, const std::vector<std::string_view> &names)
{
    Warmers &w = warmers();
    unsigned generation;
    {
        std::lock_guard<std::mutex> hold(w.lock);
        if (w.wanted == 0 || names.empty()) return;
        generation = w.generation;
    }
    struct stat st;
    if (fstat(dir, &st) != 0) return;
    try {
        const std::shared_ptr<const UniqueFd> parent = hold_dir(dir);
        if (!parent || !*parent) return;
        for (std::string_view name : names) {
            if (!hidden(name.data())) queue(Warm{parent, std::string(name), st.st_dev, LEVELS - 1, generation});
        }
    } catch (const std::bad_alloc &) {
        // Nothing is lost: the walk reads the directory itself.
    }
}

} // namespace doscalls

void os2_find_warm(USHORT threads, PCSZ pszReadAhead)
{
    doscalls::Warmers &w = doscalls::warmers();
    std::lock_guard<std::mutex> hold(w.lock);
    ++w.generation;
    w.waiting.clear();
    w.readAhead = pszReadAhead != nullptr;
    try {
        w.pattern = pszReadAhead != nullptr ? pszReadAhead : "";
    } catch (const std::bad_alloc &) {
        w.readAhead = false;
    }
    w.wanted = std::min<unsigned>(threads, doscalls::MOST_THREADS);
    // Small stacks: a warming thread keeps its names on the heap.
    constexpr ULONG STACK = 128 * 1024;
    while (w.started < w.wanted && os2_start_thread(doscalls::work, STACK))
        ++w.started;
    if (w.started == 0) w.wanted = 0;
}
