// What the walk of one directory's files shares between its two forms: on
// the window thread alone, and reading ahead on the workers.
#pragma once

#include <cstddef>

#include "doscalls.h"
#include "os2def.h"

constexpr USHORT MASK_FILES = FILE_HIDDEN | FILE_SYSTEM;

// The drive path of a file of the current directory.
void file_path(char *path, size_t size, const char *name);
// The file's hit line into the list; 1, or PFILE_LISTFULL.
USHORT list_line(HWND hwnd, USHORT idList, const char *path, const FILEFINDBUF &entry);

// schfile with the files described and read ahead; `unlisted` as schfile
// sets it.
ULONG schfile_ahead(const char *pat, HWND hwnd, USHORT idList, bool &unlisted);
