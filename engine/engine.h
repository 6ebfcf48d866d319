// The search engine: turns a location into a search, walks the drives,
// matches names, scans file contents and fills the result list.
#pragma once

#include <cstddef>

#include "os2def.h"

// Search driver.
// Answers how many files matched.
ULONG seek(const char *location, HWND hwnd, USHORT idList);
// Splits the directory part off src into dst (of cbDst bytes); may shorten
// src in place. Returns how far the name part starts into src.
USHORT findpath(char *dst, size_t cbDst, char *src);
// One poll of the message queue during long work: 1 when the user asked to
// stop (Cancel, or the program is closing), else 0. Within a search, a stop
// once reported is reported by every later poll until the search ends.
USHORT chk_msgq();

// Directory walk and hit lines.
// Both answer how many files matched.
ULONG schdir(const char *dir, const char *pat, HWND hwnd, USHORT idList);
ULONG schfile(const char *pat, HWND hwnd, USHORT idList);
USHORT pfile(HWND hwnd, USHORT idList);

// Name matching for patterns the file system's wildcards cannot express.
USHORT cwild(const char *pat);
USHORT pmatch(const char *pat, const char *name);

// Text search.
void BMinit(const char *text, UCHAR *table);
// Readies searchfor for a search: upper-cased when case is ignored, its skip
// table in skiptable. An empty text, a search of names only, is left alone.
void prepare_search_text();
// The 1-based number of the block that holds the text's first occurrence, 0
// when none does, -1 for a file that cannot be opened. While found text is
// shown it reads the whole file and writes a found-text line to the list for
// every occurrence.
SHORT BMsearch(const char *path, const char *text, const UCHAR *table, HWND hwnd, USHORT idList);
// For an edition without found-text lines, which writes nothing to the list.
SHORT BMsearch(const char *path, const char *text, const UCHAR *table);
char *denull(char *line, USHORT n);

// The n-th blank-separated word of src, into out (which may be src).
char *word(const char *src, char *out, SHORT n);

// Results of pfile.
constexpr USHORT PFILE_LISTFULL = 9998;
// Values of pgmabort.
constexpr SHORT ABORT_CANCEL = 1;
constexpr SHORT ABORT_LISTFULL = 199;
