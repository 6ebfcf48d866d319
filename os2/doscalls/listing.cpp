// Directory listings for the find calls. Names are filtered first, by the
// pattern and by what readdir says of their type, so that only names that
// match cost a look at the disk, and only when they are handed out.

#include "listing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dirfd.h"
#include "filetime.h"
#include "fsmatch.h"
#include "names.h"
#include "pseudofs.h"

namespace doscalls {
namespace {

constexpr USHORT EXCLUDING_BITS = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;

bool hidden_name(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

// FIFOs, sockets and devices are never entries: nothing may open them.
bool special_type(unsigned char type)
{
    return type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}

}  // namespace

USHORT Listing::open(const Place &dir, std::string_view pattern, USHORT mask)
{
    place_ = dir;
    mask_ = mask;
    UniqueFd listing;
    if (const UniqueFd at = open_dir(drive_root(dir.drive), dir.dirs); at) listing = open_listing(at.get());
    if (!listing) return dir_error(errno);
    struct stat st;
    if (fstat(listing.get(), &st) != 0) return ERROR_PATH_NOT_FOUND;
    if (on_pseudo_fs(listing.get())) return ERROR_ACCESS_DENIED;
    dir_.reset(fdopendir(listing.get()));
    if (!dir_) return ERROR_NOT_ENOUGH_MEMORY;
    listing.release();
    device_ = st.st_dev;
    collect(dir_.get(), pattern, dir.dirs.empty());
    return NO_ERROR;
}

void Listing::collect(DIR *dir, std::string_view pattern, bool atRoot)
{
    const bool directories = (mask_ & FILE_DIRECTORY) != 0;
    const bool hidden = (mask_ & FILE_HIDDEN) != 0;
    std::vector<Candidate> named;
    while (const dirent *entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Patterns and the order are the shown names', as the user sees them.
        std::string shown = shown_name(name);
        if (!fs_match(pattern, shown)) continue;
        if (hidden_name(name) && !hidden) continue;
        if (special_type(entry->d_type) || (entry->d_type == DT_DIR && !directories)) continue;
        named.push_back({std::string(name), std::move(shown), entry->d_type, false});
    }
    std::sort(named.begin(), named.end(), [](const Candidate &a, const Candidate &b) {
        return name_before(a.shown, b.shown) || (a.shown == b.shown && a.name < b.name);
    });

    // The dot entries lead, as directories, below a drive's root only.
    if (directories && !atRoot) {
        for (const char *dots : {".", ".."})
            if (fs_match(pattern, dots)) candidates_.push_back({dots, dots, DT_DIR, true});
    }
    candidates_.insert(candidates_.end(), std::make_move_iterator(named.begin()),
                       std::make_move_iterator(named.end()));
    if (candidates_.empty()) dir_.reset();
}

bool Listing::on_own_path(const struct stat &dir)
{
    if (!ancestorsKnown_) {
        ancestorsKnown_ = true;
        // Up through "..", as the kernel links the tree, until the top.
        UniqueFd at(openat(dirfd(dir_.get()), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat st;
        while (at && fstat(at.get(), &st) == 0) {
            const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
            if (!ancestors_.empty() && ancestors_.back() == id) break;
            ancestors_.push_back(id);
            at = UniqueFd(openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        }
    }
    const std::pair<dev_t, ino_t> id{dir.st_dev, dir.st_ino};
    return std::find(ancestors_.begin(), ancestors_.end(), id) != ancestors_.end();
}

bool Listing::describe(const Candidate &candidate, FILEFINDBUF &entry)
{
    const int at = dirfd(dir_.get());
    const char *name = candidate.name.c_str();
    bool link = candidate.type == DT_LNK;
    struct stat st;
    if (candidate.type == DT_UNKNOWN) {
        if (fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        link = S_ISLNK(st.st_mode);
    }
    // Following the link: a broken one, or a loop, fails here and is no entry.
    if (fstatat(at, name, &st, 0) != 0) return false;

    USHORT attr = 0;
    if (S_ISDIR(st.st_mode)) {
        // A link to a directory is no entry, so a walk can never loop; nor
        // is a directory that is mounted again below itself.
        if (link) return false;
        if (!candidate.dots) {
            if (on_own_path(st)) return false;
            if (st.st_dev != device_) {
                const UniqueFd child(openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!child || on_pseudo_fs(child.get())) return false;
            }
        }
        attr |= FILE_DIRECTORY;
    } else if (S_ISREG(st.st_mode)) {
        attr |= FILE_ARCHIVED;
    } else {
        return false;
    }
    if (!candidate.dots && hidden_name(candidate.name)) attr |= FILE_HIDDEN;
    if ((attr & EXCLUDING_BITS & ~mask_) != 0) return false;
    if (faccessat(at, name, W_OK, AT_EACCESS) != 0) attr |= FILE_READONLY;

    entry = FILEFINDBUF{};
    pack_time(st.st_ctime, entry.fdateCreation, entry.ftimeCreation);
    pack_time(st.st_atime, entry.fdateLastAccess, entry.ftimeLastAccess);
    pack_time(st.st_mtime, entry.fdateLastWrite, entry.ftimeLastWrite);
    if (!S_ISDIR(st.st_mode)) {
        entry.cbFile = static_cast<ULONGLONG>(st.st_size);
        entry.cbFileAlloc = static_cast<ULONGLONG>(st.st_blocks) * 512;
    }
    entry.attrFile = attr;
    entry.cchName = static_cast<UCHAR>(candidate.shown.size());
    std::memcpy(entry.achName, candidate.shown.c_str(), candidate.shown.size() + 1);
    return true;
}

const FILEFINDBUF *Listing::next()
{
    while (!ready_ && index_ < candidates_.size()) {
        ready_ = describe(candidates_[index_], entry_);
        if (!ready_) ++index_;
    }
    if (ready_) return &entry_;
    dir_.reset();  // used up: the directory need not stay open
    return nullptr;
}

void Listing::pop()
{
    if (ready_) {
        lastShown_ = candidates_[index_].shown;
        lastName_ = candidates_[index_].name;
    }
    skip();
}

void Listing::skip()
{
    ready_ = false;
    ++index_;
}

}  // namespace doscalls
