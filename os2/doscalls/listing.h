// One search of the find calls: the entries of one directory that match a
// pattern and an attribute mask, in name order. Layer-internal.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dirfd.h"
#include "doscalls.h"
#include "found.h"
#include "resolve.h"
#include "writable.h"

namespace doscalls {

class Listing {
public:
    // Reads the directory's names; NO_ERROR, ERROR_ACCESS_DENIED (also for a
    // pseudo file system), ERROR_PATH_NOT_FOUND or ERROR_NOT_ENOUGH_MEMORY.
    USHORT open(const Place &dir, std::string_view pattern, USHORT mask);

    // The next entry that is still on disk and wanted, or nullptr at the end.
    // It stays the next one until pop(). Its name is the shown one.
    const FILEFINDBUF *next();
    // The next entry was handed out, or passed over.
    void pop();
    void skip();

    const Place &place() const { return place_; }

    // An entry handed out: its names, and what it was when it was
    // described, so that the walk's own open of it reaches that very entry
    // and not whatever took its place.
    struct HandedOut {
        std::string_view shown;
        std::string_view name; // on disk; a NUL follows it
        FileId id;
    };
    // The entry handed out last when it shows as `shown`, else nullptr.
    const HandedOut *recall(std::string_view shown) const;

    // The next wanted name, handed out without a look at the disk, for
    // another thread to describe with the search's share: its name as shown
    // into `entry`, the name on disk and what the directory read said of
    // its type into `file`. False at the end.
    bool next_name(FILEFINDBUF &entry, FOUNDFILE &file);
    // What another thread needs to describe and open the names handed out;
    // only a search for files alone has one (nullptr otherwise).
    std::unique_ptr<FOUNDDIR> share() const;

    // The listed directory's identity.
    FileId dir_id() const { return listedId_; }
    // Open for listing while the search is, unless it found nothing; else -1.
    int dir_fd() const { return dir_.get(); }

private:
    struct Candidate {
        std::string_view name;    // on disk; a NUL follows it
        std::string_view standIn; // the name as reported where that differs, else empty
        unsigned char type;       // d_type of readdir, DT_UNKNOWN when it gave none
        bool dots;                // "." or ".."
        std::string_view shown() const { return standIn.empty() ? name : standIn; }
    };
    // A directory's names lie in one text, each ended by a NUL, so that
    // reading a directory costs no allocation per name.
    struct Names {
        std::string text;
        std::vector<Candidate> entries; // into text
    };

    bool describe(const Candidate &candidate, FILEFINDBUF &entry);
    void collect(int dir, const struct stat &st, std::string_view pattern, bool atRoot);
    // Every name of the directory but the dots, in the find calls' order;
    // shared, as the next listing of the same directory may take them.
    static std::shared_ptr<const Names> names_of(int dir, const struct stat &st);
    // True when the directory is the listed one or lies above it: entering
    // it would walk the same tree again.
    bool on_own_path(const struct stat &dir);

    UniqueFd dir_; // open for listing, unless nothing was wanted
    Place place_;
    USHORT mask_ = 0;
    std::shared_ptr<const Names> names_; // what candidates_ point into, but for the dots
    std::vector<const Candidate *> candidates_;
    size_t index_ = 0;
    bool ready_ = false; // entry_ holds candidates_[index_]
    FILEFINDBUF entry_{};
    struct stat listed_ {}; // the listed directory itself
    bool listedImmutable_ = false;
    WriteTest writeTest_;
    FileId listedId_;
    FileId described_;    // of entry_
    bool handed_ = false; // handedOut_ holds the entry handed out last
    HandedOut handedOut_;
};

// The open search of a directory that handed out lately an entry that shows
// as `shown`, and that entry; both nullptr when there is none.
struct Handed {
    const Listing *listing = nullptr;
    const Listing::HandedOut *entry = nullptr;
};
Handed handed_out(USHORT drive, const Components &dirs, std::string_view shown);
// The directory an open search is listing, opened again (O_PATH), or -1:
// the walk returns to the very directory it listed, whatever its path
// reaches now.
UniqueFd listed_dir(USHORT drive, const Components &dirs);

} // namespace doscalls
