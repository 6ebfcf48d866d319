// The workers and their queue. One lock guards the queue; a worker holds it
// only to take a job. A result is handed back through its job alone, and a
// thread is woken only when it waits for what was just done: most files are
// small, and a wake-up for each costs more than reading it.

#include "readahead.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "listline.h"
#include "needle.h"
#include "scan.h"

namespace {

// More than this many reading one directory's files gain nothing.
constexpr unsigned MOST_WORKERS = 16;

// What a search looks for, shared by its jobs.
struct Text {
    std::string bytes;
    UCHAR table[256];
    bool all;
    Needle needle;
    Text(const char *text, bool nocase, const UCHAR *skips, bool every)
        : bytes(text), all(every), needle(reinterpret_cast<const UCHAR *>(bytes.data()), bytes.size(), nocase)
    {
        memcpy(table, skips, sizeof table);
    }
};

struct Queued {
    std::shared_ptr<ReadJob> job;
    std::shared_ptr<const Text> text;
};

struct Pool {
    std::mutex lock;
    std::condition_variable work;  // a job is queued
    std::condition_variable done;  // the awaited job is done
    std::deque<Queued> jobs;
    std::shared_ptr<const Text> text;
    std::atomic<unsigned> generation{0};
    unsigned idle = 0;                       // workers waiting for a job
    std::atomic<const ReadJob *> awaited{};  // the job the window thread waits for
    unsigned started = 0;
    bool running = false;  // the search that began reads ahead
};

Pool &pool()
{
    // Never destroyed: its threads wait on it until the program exits.
    static Pool *p = new Pool;
    return *p;
}

void scan_one(ReadJob &job, int fd, const Text &text, UCHAR *data)
{
    ScanResult &result = job.result;
    const size_t m = text.bytes.size();
    if (fd < 0) return;
    if (m == 0 || m > CCHTEXT) {
        result.block = 0;
        return;
    }
    Pool &p = pool();
    result.block = scan::scan_file(
        fd, text.needle, text.table, m, text.all, data,
        [&](const UCHAR *block, size_t n, size_t q) {
            char line[CCHFOUNDLINE + 1];
            result.lines.append(foundline(line, block, n, q), CCHFOUNDLINE);
        },
        [&] { return p.generation.load(std::memory_order_relaxed) != job.generation; });
}

void work()
{
    Pool &p = pool();
    std::vector<UCHAR> data(scan::ROOM);
    for (;;) {
        Queued next;
        {
            std::unique_lock<std::mutex> hold(p.lock);
            ++p.idle;
            p.work.wait(hold, [&] { return !p.jobs.empty(); });
            --p.idle;
            next = std::move(p.jobs.front());
            p.jobs.pop_front();
        }
        ReadJob &job = *next.job;
        if (job.generation == p.generation.load()) {
            const int fd = os2_open_found(job.dir->fd(), &job.file);
            scan_one(job, fd, *next.text, data.data());
            if (fd >= 0) close(fd);
        }
        job.dir.reset();
        job.done.store(true);
        if (p.awaited.load() == &job) {
            std::lock_guard<std::mutex> hold(p.lock);
            p.done.notify_one();
        }
    }
}

// Asked once a search, so that a setting made since counts. Without one,
// one worker per core up to three: while the window thread still describes
// every file itself, more of them only wait on each other (measured on the
// benchmark tree: 2 workers 0.65 s, 3 0.55 s, 4 0.63 s, 8 1.2 s, against
// 1.0 s on the window thread alone).
unsigned configured_workers()
{
    constexpr unsigned KNEE = 3;
    const char *setting = std::getenv("FOSSIK_WORKERS");
    if (setting == nullptr || *setting == '\0') {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores <= 1 ? 0 : std::min(cores, KNEE);
    }
    const long wanted = std::strtol(setting, nullptr, 10);
    return wanted <= 1 ? 0 : static_cast<unsigned>(std::min<long>(wanted, MOST_WORKERS));
}

} // namespace

void readahead_begin(const char *text, bool nocase, const UCHAR *table, bool all)
{
    Pool &p = pool();
    readahead_discard();
    const unsigned workers = configured_workers();
    p.running = workers > 0;
    if (!p.running) return;
    auto wanted = std::make_shared<const Text>(text, nocase, table, all);
    std::lock_guard<std::mutex> hold(p.lock);
    p.text = std::move(wanted);
    for (; p.started < workers; ++p.started) std::thread(work).detach();
}

bool readahead_running()
{
    return pool().running;
}

void readahead_end()
{
    readahead_discard();
    pool().running = false;
}

SharedDir::~SharedDir()
{
    if (fd_ >= 0) close(fd_);
}

std::shared_ptr<ReadJob> readahead_submit(std::shared_ptr<const SharedDir> dir, const FOUNDFILE &file)
{
    Pool &p = pool();
    auto job = std::make_shared<ReadJob>();
    job->dir = std::move(dir);
    job->file = file;
    job->generation = p.generation.load();
    std::lock_guard<std::mutex> hold(p.lock);
    p.jobs.push_back(Queued{job, p.text});
    if (p.idle > 0) p.work.notify_one();
    return job;
}

bool readahead_wait(const ReadJob &job, std::chrono::milliseconds wait)
{
    if (job.done.load()) return true;
    if (wait.count() == 0) return false;
    Pool &p = pool();
    p.awaited.store(&job);
    std::unique_lock<std::mutex> hold(p.lock);
    const bool done = p.done.wait_for(hold, wait, [&] { return job.done.load(); });
    p.awaited.store(nullptr);
    return done;
}

void readahead_discard()
{
    // Queued jobs still let go of their directory when a worker takes them.
    pool().generation.fetch_add(1);
}
