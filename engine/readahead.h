// Reading ahead of the walk. Worker threads read and scan the files the walk
// has opened for them, each into a result of its own; they open nothing by
// name, touch no window and call nothing of the platform. The window thread
// takes the results in walk order and commits them, so that the list is what
// the search on one thread gives.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "os2def.h"

// How many workers read ahead: FOSSIK_WORKERS when it is set (0 or 1: none,
// the search reads on the window thread alone), else one per core, up to
// eight.
unsigned readahead_workers();

// One file's outcome, as the search on one thread would have found it.
struct ScanResult {
    SHORT block = -1;   // as BMsearch answers it: above 0 found, 0 not, -1 not readable
    std::string lines;  // the found-text lines, CCHFOUNDLINE bytes each
};

// The text of a search, upper-cased where case is ignored, and its table;
// `all` when every occurrence is wanted (found-text lines), else the first.
void readahead_begin(const char *text, bool nocase, const UCHAR *table, bool all);
// Hands a file open for reading (or -1) to the workers, which close it.
// Answers its ticket.
size_t readahead_submit(int fd);
// The result of a ticket once it is ready, waiting for it at most `wait`.
bool readahead_take(size_t ticket, std::chrono::milliseconds wait, ScanResult &result);
// Every ticket not yet taken is given up: the workers stop reading those
// files at their next block, and their results are never taken.
void readahead_discard();
