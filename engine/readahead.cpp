// The workers. Jobs reach them through a queue without a lock; a result is
// handed back through its job alone, and the window thread is woken only
// when it waits for the job just done: most files are small, and a wake-up
// for each costs more than reading it.

#include "readahead.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "jobqueue.h"
#include "listline.h"
#include "needle.h"
#include "scan.h"

struct SearchText {
    std::string bytes;
    UCHAR table[256];
    bool all;
    Needle needle;
    SearchText(const char *text, bool nocase, const UCHAR *skips, bool every)
        : bytes(text), all(every), needle(reinterpret_cast<const UCHAR *>(bytes.data()), bytes.size(), nocase)
    {
        memcpy(table, skips, sizeof table);
    }
};

namespace {

constexpr unsigned MOST_WORKERS = 16;

struct Pool {
    JobQueue<ReadJob> jobs;
    std::mutex lock;              // for `done` alone
    std::condition_variable done; // the awaited job is done
    std::shared_ptr<const SearchText> text;
    std::atomic<unsigned> generation{0};
    std::atomic<const ReadJob *> awaited{}; // the job the window thread waits for
    unsigned started = 0;
    bool running = false; // the search that began reads ahead
};

Pool &pool()
{
    // Never destroyed: its threads wait on it until the program exits.
    static Pool *p = new Pool;
    return *p;
}

bool given_up(const ReadJob &job) { return pool().generation.load(std::memory_order_relaxed) != job.generation; }

// A file that cannot be opened is one the search on one thread could not
// read: not listed, whether it is an entry or not.
void scan_one(ReadJob &job, const SearchText &text, UCHAR *data)
{
    ScanResult &result = job.result;
    const int fd = os2_open_described(job.dir->get(), &job.foundFile, &job.found);
    if (fd < 0) return;
    job.described = true;
    const size_t m = text.bytes.size();
    if (m == 0 || m > CCHTEXT) {
        result.block = 0;
    } else {
        // Only a file with fewer bytes on disk than its size has holes.
        const auto sparse = job.found.cbFileAlloc < job.found.cbFile ? scan::Sparse::Maybe : scan::Sparse::No;
        result.block = scan::scan_file(
            fd, sparse, text.needle, text.table, m, text.all, data,
            [&](const UCHAR *block, size_t n, size_t q) {
                char line[CCHFOUNDLINE + 1];
                result.lines.append(foundline(line, block, n, q), CCHFOUNDLINE);
            },
            [&] { return given_up(job); });
    }
    close(fd);
}

void *work(void *)
{
    Pool &p = pool();
    // On the stack, so that a worker never waits for memory to read.
    UCHAR data[scan::ROOM];
    for (;;) {
        const std::shared_ptr<ReadJob> next = p.jobs.take();
        ReadJob &job = *next;
        if (!given_up(job)) {
            job.foundFile = job.file;
            job.found = job.entry;
            try {
                scan_one(job, *job.text, data);
            } catch (const std::bad_alloc &) {
                job.out_of_memory = true;
            }
        }
        job.dir.reset();
        job.done.store(true);
        if (p.awaited.load() == &job) {
            std::lock_guard<std::mutex> hold(p.lock);
            p.done.notify_one();
        }
    }
}

} // namespace

// Asked at each search, so that a setting made since counts. Without one,
// one worker per core, up to the most: on the benchmark tree, 16 workers
// take 0.31 s warm where 8 take 0.29 s, and 2.1 s cold where 8 take 2.4 s
// (a disk's waits overlap), so the cold gain outweighs the warm cost.
unsigned readahead_threads()
{
    const char *setting = std::getenv("FOSSIK_WORKERS");
    if (setting == nullptr || *setting == '\0') {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores <= 1 ? 0 : std::min(cores, MOST_WORKERS);
    }
    const long wanted = std::strtol(setting, nullptr, 10);
    return wanted <= 1 ? 0 : static_cast<unsigned>(std::min<long>(wanted, MOST_WORKERS));
}

void readahead_begin(const char *text, bool nocase, const UCHAR *table, bool all)
{
    Pool &p = pool();
    readahead_discard();
    const unsigned workers = readahead_threads();
    // A worker needs little stack beside its block, and small stacks keep
    // the workers within an address space that is held tight. A machine that
    // cannot start them searches on one thread.
    constexpr ULONG STACK = 256 * 1024;
    while (p.started < workers && os2_start_thread(work, STACK))
        ++p.started;
    p.running = workers > 0 && p.started > 0;
    if (!p.running) return;
    try {
        p.text = std::make_shared<const SearchText>(text, nocase, table, all);
    } catch (const std::bad_alloc &) {
        p.running = false;
    }
}

bool readahead_running() { return pool().running; }

void readahead_end()
{
    readahead_discard();
    pool().running = false;
    pool().text.reset();
}

std::shared_ptr<ReadJob> readahead_job(std::shared_ptr<const SharedDir> dir, const FILEFINDBUF &entry,
                                       const FOUNDFILE &file)
{
    Pool &p = pool();
    auto job = std::make_shared<ReadJob>();
    job->dir = std::move(dir);
    job->text = p.text;
    job->file = file;
    // The name is all there is of the entry until it is described.
    job->entry.cchName = entry.cchName;
    memcpy(job->entry.achName, entry.achName, entry.cchName + 1U);
    job->generation = p.generation.load();
    return job;
}

bool readahead_submit(std::shared_ptr<ReadJob> job) { return pool().jobs.put(std::move(job)); }

bool readahead_wait(const ReadJob &job, std::chrono::milliseconds wait)
{
    if (job.done.load()) return true;
    if (wait.count() == 0) return false;
    Pool &p = pool();
    p.jobs.nudge();
    // Most files are done within microseconds: looking again costs less
    // than sleeping and being woken.
    const auto until = std::chrono::steady_clock::now() + std::min<std::chrono::steady_clock::duration>(wait, LOOK_FOR);
    for (unsigned looks = 1; !job.done.load(); ++looks) {
        if (looks % 64 == 0 && std::chrono::steady_clock::now() > until) break;
        spin_pause();
    }
    if (job.done.load()) return true;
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
