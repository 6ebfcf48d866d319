// Reading ahead of the walk. Worker threads read and scan the files the walk
// has opened for them, each into a result of its own; they open nothing by
// name, touch no window and call nothing of the platform. The window thread
// takes the results in walk order and commits them, so that the list is what
// the search on one thread gives.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "doscalls.h"
#include "os2def.h"


// One file's outcome, as the search on one thread would have found it.
struct ScanResult {
    SHORT block = -1;   // as BMsearch answers it: above 0 found, 0 not, -1 not readable
    std::string lines;  // the found-text lines, CCHFOUNDLINE bytes each
};

// A directory the workers open files of; closed when its last job is done.
class SharedDir {
public:
    explicit SharedDir(int fd) : fd_(fd) {}
    ~SharedDir();
    SharedDir(const SharedDir &) = delete;
    SharedDir &operator=(const SharedDir &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// A file handed to the workers, who open it. Its result may be read once
// `done` is set.
struct ReadJob {
    std::shared_ptr<const SharedDir> dir;
    FOUNDFILE file;
    unsigned generation;  // the discards before it was handed over
    ScanResult result;
    std::atomic<bool> done{false};
};

// A text search begins: its text, upper-cased where case is ignored, and its
// table; `all` when every occurrence is wanted (found-text lines), else the
// first. The workers read ahead when there are any: FOSSIK_WORKERS of them
// (2 to 16; 0 or 1: none, the search reads on the window thread alone),
// else one per core up to three.
void readahead_begin(const char *text, bool nocase, const UCHAR *table, bool all);
// Whether the search that began reads ahead.
bool readahead_running();
// The search ended: what was handed over is given up.
void readahead_end();
// Hands a file of a directory to the workers.
std::shared_ptr<ReadJob> readahead_submit(std::shared_ptr<const SharedDir> dir, const FOUNDFILE &file);
// Whether the job is done, waiting for it at most `wait`.
bool readahead_wait(const ReadJob &job, std::chrono::milliseconds wait);
// Every job handed over is given up: the workers stop reading those files at
// their next block.
void readahead_discard();
