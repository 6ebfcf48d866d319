// The identities of entries: what the search described, and what each
// listed path was found to be, so that a later look-up reaches that very
// entry or none. Layer-internal.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string_view>

namespace doscalls {

// An inode number is given again as soon as its file is removed, so the
// time of birth tells a new file in the old one's place from it, where the
// file system keeps one.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    long long birth = 0; // ns since the epoch; 0 where unknown
    bool operator==(const FileId &other) const
    {
        return device == other.device && inode == other.inode &&
               (birth == 0 || other.birth == 0 || birth == other.birth);
    }
};

// The status fields an identity needs, to add to a statx request.
constexpr unsigned ID_FIELDS = STATX_INO | STATX_BTIME;
FileId id_of(const struct statx &x);
// The identity of the entry `name` of the directory open at `dir`, links
// followed; of `dir` itself for "".
bool id_at(int dir, const char *name, FileId &id);

// A found file: the directory it was listed in, and the file itself (a link
// to a file being that file).
struct FoundId {
    FileId dir;
    FileId file;
};

// What a noted drive path was found to be, exactly as it was written.
std::optional<FoundId> found_id(std::string_view drivePath);

// Whether the directory open at `dir` is the one the file was found in, and
// whether its entry `name` is still that file.
bool is_found_dir(int dir, const FoundId &found);

// Opens the entry `name` of the directory open at `dir` without ever
// blocking (a FIFO put where a file was listed, a device), and keeps it only
// when it is a regular file and, given one, the file expected; -1 with
// errno set otherwise (ENOENT for another file, EISDIR, EACCES). Touches
// nothing but its arguments, so that any thread may call it.
int open_regular(int dir, const char *name, int flags, const FileId *expected);
bool is_found_entry(int dir, const char *name, const FoundId &found);

} // namespace doscalls
