// Describing an entry of a listed directory as the find calls report it:
// its status and how that becomes a find record. The window thread's
// listing and the threads that read ahead of the walk share it.
// Layer-internal.
#pragma once

#include <sys/stat.h>

#include <string_view>

#include "dirfd.h"
#include "doscalls.h"
#include "found.h"
#include "writable.h"

// A search's directory as other threads describe and open its files: a
// descriptor of its own, the search's attributes, the directory's write
// test and its identity. Nothing in it changes once it is made.
struct FOUNDDIR {
    doscalls::UniqueFd dir;
    USHORT mask = 0;
    doscalls::WriteTest writeTest;
    doscalls::FileId dirId;
};

namespace doscalls {

// A statx status as a stat one, and whether it holds the immutable attribute.
void status_from(const struct statx &x, struct stat &st, bool &immutable);

// An entry's status, the link followed where the directory read said it is
// one (or said nothing, and it is one): false when the name is gone, a link
// is broken or loops, or a name read as no link is a link now, since that
// is not the entry that was read. `link` tells whether it was a link.
bool entry_status(int at, const char *name, unsigned char type, struct stat &st, bool &immutable, FileId &id,
                  bool &link);

// The find record of an entry whose status is known and whose kind gave
// `attr` (FILE_DIRECTORY or FILE_ARCHIVED); false when the search's
// attributes exclude it.
bool finish_entry(int at, const char *name, std::string_view shown, bool dots, const struct stat &st, bool immutable,
                  USHORT attr, USHORT mask, const WriteTest &writeTest, FILEFINDBUF &entry);

// The identity a described FOUNDFILE carries.
FileId id_of(const FOUNDFILE &file);

// Touches nothing but its arguments, so that any thread may describe a file
// of a search for files alone.
bool describe_file(const FOUNDDIR &dir, FOUNDFILE &file, FILEFINDBUF &entry);
// Describes a file as describe_file does and opens it as open_regular does
// the file described; -1 when it is no entry or cannot be read.
int open_described(const FOUNDDIR &dir, FOUNDFILE &file, FILEFINDBUF &entry);

} // namespace doscalls
