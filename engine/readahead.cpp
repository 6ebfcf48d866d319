// The workers and their queue. One lock guards the queue and the results; a
// worker holds it only to take a job or to hand in a result, never while it
// reads.

#include "readahead.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "listline.h"
#include "needle.h"
#include "scan.h"

namespace {

// Beyond eight the reads of one directory at a time stop gaining.
constexpr unsigned MOST_WORKERS = 8;

struct Job {
    size_t ticket;
    int fd;
    unsigned generation;  // the discards before it was handed in
};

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

struct Pool {
    std::mutex lock;
    std::condition_variable work;  // a job is queued
    std::condition_variable done;  // a result is in
    std::deque<Job> jobs;
    std::unordered_map<size_t, ScanResult> results;
    std::shared_ptr<const Text> text;
    std::atomic<unsigned> generation{0};
    size_t next_ticket = 0;
    std::vector<std::thread> threads;
};

Pool &pool()
{
    // Never destroyed: its threads wait on it until the program exits.
    static Pool *p = new Pool;
    return *p;
}

ScanResult scan_one(const Job &job, const Text &text, UCHAR *data)
{
    ScanResult result;
    if (job.fd < 0) return result;
    const size_t m = text.bytes.size();
    if (m == 0 || m > CCHTEXT) {
        result.block = 0;
        return result;
    }
    Pool &p = pool();
    result.block = scan::scan_file(
        job.fd, text.needle, text.table, m, text.all, data,
        [&](const UCHAR *block, size_t n, size_t q) {
            char line[CCHFOUNDLINE + 1];
            result.lines.append(foundline(line, block, n, q), CCHFOUNDLINE);
        },
        [&] { return p.generation.load(std::memory_order_relaxed) != job.generation; });
    return result;
}

void work()
{
    Pool &p = pool();
    std::vector<UCHAR> data(scan::ROOM);
    for (;;) {
        Job job;
        std::shared_ptr<const Text> text;
        {
            std::unique_lock<std::mutex> hold(p.lock);
            p.work.wait(hold, [&] { return !p.jobs.empty(); });
            job = p.jobs.front();
            p.jobs.pop_front();
            text = p.text;
        }
        ScanResult result;
        if (job.generation == p.generation.load()) result = scan_one(job, *text, data.data());
        if (job.fd >= 0) close(job.fd);
        std::lock_guard<std::mutex> hold(p.lock);
        if (job.generation != p.generation.load()) continue;
        p.results.emplace(job.ticket, std::move(result));
        p.done.notify_all();
    }
}

// Asked at each search, so that a setting made since counts.
unsigned configured_workers()
{
    if (const char *setting = std::getenv("FOSSIK_WORKERS"); setting != nullptr && *setting != '\0') {
        const long wanted = std::strtol(setting, nullptr, 10);
        return wanted <= 1 ? 0 : static_cast<unsigned>(std::min<long>(wanted, 64));
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : std::min(cores, MOST_WORKERS);
}

} // namespace

unsigned readahead_workers()
{
    return configured_workers();
}

void readahead_begin(const char *text, bool nocase, const UCHAR *table, bool all)
{
    Pool &p = pool();
    readahead_discard();
    auto wanted = std::make_shared<const Text>(text, nocase, table, all);
    std::lock_guard<std::mutex> hold(p.lock);
    p.text = std::move(wanted);
    while (p.threads.size() < readahead_workers()) {
        p.threads.emplace_back(work);
        p.threads.back().detach();
    }
}

size_t readahead_submit(int fd)
{
    Pool &p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    const size_t ticket = p.next_ticket++;
    p.jobs.push_back(Job{ticket, fd, p.generation.load()});
    p.work.notify_one();
    return ticket;
}

bool readahead_take(size_t ticket, std::chrono::milliseconds wait, ScanResult &result)
{
    Pool &p = pool();
    std::unique_lock<std::mutex> hold(p.lock);
    if (!p.done.wait_for(hold, wait, [&] { return p.results.count(ticket) != 0; })) return false;
    auto found = p.results.find(ticket);
    result = std::move(found->second);
    p.results.erase(found);
    return true;
}

void readahead_discard()
{
    Pool &p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    // Queued jobs still close their files when a worker takes them.
    p.generation.fetch_add(1);
    p.results.clear();
}
