// Reading ahead of the walk. Worker threads describe the names the walk hands
// them and read and scan the files for the text searched for, each into a
// job of its own; they touch no window and call nothing of the platform but the
// describing and opening of found files. The window thread takes the jobs
// in walk order and lists them, so that the list is what the search on one
// thread gives.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "doscalls.h"
#include "os2def.h"

// One file's text search, as the search on one thread would have found it.
struct ScanResult {
    SHORT block = -1;  // as BMsearch answers it: above 0 found, 0 not, -1 not readable
    std::string lines; // the found-text lines, CCHFOUNDLINE bytes each
};

// A search's share of its directory, let go of with its last job.
class SharedDir {
public:
    explicit SharedDir(FOUNDDIR *dir) : dir_(dir) {}
    ~SharedDir() { os2_find_unshare(dir_); }
    SharedDir(const SharedDir &) = delete;
    SharedDir &operator=(const SharedDir &) = delete;
    const FOUNDDIR *get() const { return dir_; }

private:
    FOUNDDIR *dir_;
};

// What a text search looks for.
struct SearchText;

// A name handed to the workers. What they found may be read once `done` is
// set.
struct ReadJob {
    std::shared_ptr<const SharedDir> dir;
    std::shared_ptr<const SearchText> text;
    FOUNDFILE file;         // as handed out: the name, as the workers never change it
    FILEFINDBUF entry;      // as handed out: the name alone
    FOUNDFILE foundFile;    // as described, once done
    FILEFINDBUF found;      // as described, once done
    unsigned generation;    // the discards before it was handed over
    bool described = false; // an entry of the search
    ScanResult result;
    bool out_of_memory = false; // its found-text lines could not be kept
    std::atomic<bool> done{false};
};

// A text search begins: its text, upper-cased where case is ignored, and
// its table; `all` when every occurrence is wanted (found-text lines), else
// the first. The workers read ahead when there are any: FOSSIK_WORKERS of
// them (2 to 16; 0 or 1: none, the search runs on the window thread alone),
// else one per core up to 16. A search for names alone runs on the
// window thread: describing a file there costs less than handing it over.
void readahead_begin(const char *text, bool nocase, const UCHAR *table, bool all);
// How many threads a search may keep busy beside the window thread:
// FOSSIK_WORKERS, else one per core up to 16; 0 for the window thread
// alone.
unsigned readahead_threads();
// Whether the search that began reads ahead.
bool readahead_running();
// The search ended: what was handed over is given up.
void readahead_end();
// A job for a name the directory search handed out.
std::shared_ptr<ReadJob> readahead_job(std::shared_ptr<const SharedDir> dir, const FILEFINDBUF &entry,
                                       const FOUNDFILE &file);
// Hands the job to the workers; false when they have no room for it now.
bool readahead_submit(std::shared_ptr<ReadJob> job);
// Whether the job is done, waiting for it at most `wait`.
bool readahead_wait(const ReadJob &job, std::chrono::milliseconds wait);
// Every job handed over is given up: the workers stop reading those files at
// their next block.
void readahead_discard();
