// Directory listings for the find calls. Names are filtered first, by the
// pattern and by what readdir says of their type, so that only names that
// match cost a look at the disk, and only when they are handed out.

#include "listing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "describe.h"
#include "dirfd.h"
#include "fsmatch.h"
#include "names.h"
#include "warming.h"
#include "mountfs.h"
#include "pseudofs.h"

namespace doscalls {
namespace {

bool hidden_name(std::string_view name) { return !name.empty() && name.front() == '.'; }

// FIFOs, sockets and devices are never entries: nothing may open them.
bool special_type(unsigned char type) { return type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK; }

} // namespace

USHORT Listing::open(const Place &dir, std::string_view pattern, USHORT mask)
{
    place_ = dir;
    mask_ = mask;
    UniqueFd listing;
    if (const UniqueFd at = open_place(dir); at) listing = open_listing(at.get());
    if (!listing) return dir_error(errno);
    struct statx status;
    if (!status_of(listing.get(), status)) return ERROR_PATH_NOT_FOUND;
    struct statfs fs;
    if (!fs_of(listing.get(), status, fs)) return ERROR_PATH_NOT_FOUND;
    if (pseudo_fs(fs)) return ERROR_ACCESS_DENIED;
    dir_ = std::move(listing);
    status_from(status, listed_, listedImmutable_);
    listedId_ = id_of(status);
    writeTest_ = WriteTest(fs);
    collect(dir_.get(), listed_, pattern, dir.dirs.empty());
    return NO_ERROR;
}

std::shared_ptr<const Listing::Names> Listing::names_of(int dir, const struct stat &st)
{
    // The walk lists each directory twice in a row (its files, then its
    // subdirectories); a directory whose times have not moved holds the
    // same names, so the last one's are kept. File times tick in steps of
    // a clock tick, so a directory changed shortly before it was read may
    // change again without its times moving: such a one is read afresh.
    struct Cache {
        bool valid = false;
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        std::shared_ptr<const Names> names;
    };
    static Cache cache;
    constexpr long long SETTLED_NS = 100'000'000;
    auto ns = [](const timespec &t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; };
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = ns(now) - std::max(ns(st.st_mtim), ns(st.st_ctim)) > SETTLED_NS;
    if (cache.valid && settled && cache.device == st.st_dev && cache.inode == st.st_ino &&
        ns(cache.modified) == ns(st.st_mtim) && ns(cache.changed) == ns(st.st_ctim))
        return cache.names;

    // Read into room kept from the directory before, so that a directory's
    // places are not moved again each time the room grows.
    constexpr size_t KEPT_ROOM = 4096;
    struct Span {
        size_t name, standIn;
        uint16_t nameSize, standInSize;
        unsigned char type;
    };
    static std::vector<Span> read;
    read.clear();
    auto names = std::make_shared<Names>();
    std::string &text = names->text;
    // Read straight from the kernel: a directory stream would ask again
    // for the status and flags of a descriptor whose status is known.
    alignas(dirent64) static char entries[32768];
    const long long started = monotonic_ns();
    for (;;) {
        const ssize_t got = getdents64(dir, entries, sizeof entries);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(entries + at);
            at += entry->d_reclen;
            std::string_view name = entry->d_name;
            if (name == "." || name == ".." || special_type(entry->d_type)) continue;
            Span place{text.size(), 0, static_cast<uint16_t>(name.size()), 0, entry->d_type};
            text.append(name).push_back('\0');
            if (!plain_name(name)) {
                const std::string shown = shown_name(name);
                place.standIn = text.size();
                place.standInSize = static_cast<uint16_t>(shown.size());
                text.append(shown).push_back('\0');
            }
            read.push_back(place);
        }
    }
    // The text is whole now, and moves no more.
    std::vector<Candidate> all;
    all.reserve(read.size());
    const std::string_view whole = text;
    for (const Span &place : read)
        all.push_back({whole.substr(place.name, place.nameSize), whole.substr(place.standIn, place.standInSize),
                       place.type, false});
    // Patterns and the order are the shown names', as the user sees them.
    // The names are sorted by their places, which move cheaply, each with
    // its first eight bytes folded into a number whose order is theirs: two
    // names that differ there are ordered by the numbers alone. No name
    // holds a NUL, so the padding of a short one sorts it first, as the
    // whole comparison does.
    struct Sorted {
        uint64_t key;
        uint32_t index;
    };
    std::vector<Sorted> order(all.size());
    for (uint32_t k = 0; k < order.size(); ++k) {
        const std::string_view shown = all[k].shown();
        uint64_t key = 0;
        for (size_t b = 0; b < 8; ++b)
            key = key << 8 | (b < shown.size() ? static_cast<unsigned char>(fold(shown[b])) : 0U);
        order[k] = {key, k};
    }
    std::sort(order.begin(), order.end(), [&all](const Sorted &x, const Sorted &y) {
        if (x.key != y.key) return x.key < y.key;
        const std::string_view a = all[x.index].shown();
        const std::string_view b = all[y.index].shown();
        return name_before(a, b) || (a == b && all[x.index].name < all[y.index].name);
    });
    names->entries.reserve(all.size());
    for (const Sorted &sorted : order)
        names->entries.push_back(all[sorted.index]);
    // The room of an unusually large directory is not kept for the next.
    if (read.capacity() > KEPT_ROOM) std::vector<Span>().swap(read);
    // The walk may enter the subdirectories next: where reading this one
    // waited for the disk, they are read ahead.
    if (waited_for_disk(monotonic_ns() - started, read.size())) {
        static std::vector<std::string_view> subdirs;
        subdirs.clear();
        for (const Candidate &entry : names->entries)
            if (entry.type == DT_DIR || entry.type == DT_UNKNOWN) subdirs.push_back(entry.name);
        warm_below(dir, subdirs);
    }
    cache = Cache{settled, st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, names};
    return names;
}

void Listing::collect(int dir, const struct stat &st, std::string_view pattern, bool atRoot)
{
    const bool directories = (mask_ & FILE_DIRECTORY) != 0;
    const bool onlyDirectories = directories && (mask_ & MUST_HAVE_DIRECTORY) != 0;
    const bool hidden = (mask_ & FILE_HIDDEN) != 0;
    // The dot entries lead, as directories, below a drive's root only.
    static const Candidate DOTS[] = {{".", "", DT_DIR, true}, {"..", "", DT_DIR, true}};
    const FsPattern wanted(pattern);
    if (directories && !atRoot) {
        for (const Candidate &dots : DOTS)
            if (wanted.matches(dots.name)) candidates_.push_back(&dots);
    }
    names_ = names_of(dir, st);
    for (const Candidate &candidate : names_->entries) {
        if (candidate.type == DT_DIR && !directories) continue;
        // A link is never a directory entry, so only names that may be
        // directories are looked at.
        if (onlyDirectories && candidate.type != DT_DIR && candidate.type != DT_UNKNOWN) continue;
        if (hidden_name(candidate.name) && !hidden) continue;
        if (wanted.matches(candidate.shown())) candidates_.push_back(&candidate);
    }
    if (candidates_.empty()) dir_ = UniqueFd();
}

namespace {

using DirId = std::pair<dev_t, ino_t>;

// The directories from the host's top down to a listed one. The walk goes
// one level at a time, so the chain of the listing before is kept and only
// what differs is looked at again.
struct Chain {
    std::string root;
    Components dirs;
    size_t aboveRoot = 0;   // ids of the root and the directories above it
    std::vector<DirId> ids; // those, then one per component of dirs
};

// The root's id and those above it, through "..", as the kernel links them.
std::vector<DirId> root_and_above(const std::string &root)
{
    std::vector<DirId> ids;
    UniqueFd at(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat st;
    while (at && fstat(at.get(), &st) == 0) {
        const DirId id{st.st_dev, st.st_ino};
        if (!ids.empty() && ids.back() == id) break;
        ids.push_back(id);
        at = UniqueFd(openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    std::reverse(ids.begin(), ids.end());
    return ids;
}

const std::vector<DirId> &chain_to(const Place &place, const struct stat &listed)
{
    static Chain chain;
    const std::string &root = drive_root(place.drive);
    if (chain.root != root || chain.ids.empty()) {
        chain = Chain{root, {}, 0, root_and_above(root)};
        chain.aboveRoot = chain.ids.size();
    }
    size_t common = 0;
    while (common < chain.dirs.size() && common < place.dirs.size() && chain.dirs[common] == place.dirs[common])
        ++common;
    chain.dirs.resize(common);
    chain.ids.resize(chain.aboveRoot + common);
    for (size_t k = common; k < place.dirs.size(); ++k) {
        chain.dirs.push_back(place.dirs[k]);
        struct stat st = listed;
        if (k + 1 < place.dirs.size()) {
            const UniqueFd at = open_dir(root, chain.dirs);
            if (!at || fstat(at.get(), &st) != 0) st = listed;
        }
        chain.ids.push_back({st.st_dev, st.st_ino});
    }
    if (place.dirs.empty()) chain.ids.back() = {listed.st_dev, listed.st_ino};
    return chain.ids;
}

} // namespace

bool Listing::on_own_path(const struct stat &dir)
{
    const std::vector<DirId> &ids = chain_to(place_, listed_);
    return std::find(ids.begin(), ids.end(), DirId{dir.st_dev, dir.st_ino}) != ids.end();
}

bool Listing::describe(const Candidate &candidate, FILEFINDBUF &entry)
{
    const int at = dir_.get();
    const char *name = candidate.name.data();
    // "." is the listed directory, whose status is known.
    struct stat st;
    bool immutable = false;
    bool link = false;
    FileId id;
    if (candidate.dots && candidate.name == ".") {
        st = listed_;
        immutable = listedImmutable_;
        id = listedId_;
    } else if (!entry_status(at, name, candidate.type, st, immutable, id, link)) {
        return false;
    }
    USHORT attr = 0;
    if (S_ISDIR(st.st_mode)) {
        // A link to a directory is no entry, so a walk can never loop; nor
        // is a directory that is mounted again below itself.
        if (link) return false;
        if (!candidate.dots) {
            if (on_own_path(st)) return false;
            if (st.st_dev != listed_.st_dev) {
                const UniqueFd child(openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!child || on_pseudo_fs(child.get())) return false;
            }
        }
        attr = FILE_DIRECTORY;
    } else if (S_ISREG(st.st_mode) && (mask_ & MUST_HAVE_DIRECTORY) == 0) {
        attr = FILE_ARCHIVED;
    } else {
        return false;
    }
    if (!finish_entry(at, name, candidate.shown(), candidate.dots, st, immutable, attr, mask_, writeTest_, entry))
        return false;
    described_ = id;
    return true;
}

const FILEFINDBUF *Listing::next()
{
    while (!ready_ && index_ < candidates_.size()) {
        ready_ = describe(*candidates_[index_], entry_);
        if (!ready_) ++index_;
    }
    // The directory stays open to the end: entries given back are described
    // again from it.
    return ready_ ? &entry_ : nullptr;
}

void Listing::pop()
{
    if (ready_) {
        const Candidate &handed = *candidates_[index_];
        handedOut_ = {handed.shown(), handed.name, described_};
        handed_ = true;
    }
    skip();
}

const Listing::HandedOut *Listing::recall(std::string_view shown) const
{
    return handed_ && handedOut_.shown == shown ? &handedOut_ : nullptr;
}

bool Listing::next_name(FILEFINDBUF &entry, FOUNDFILE &file)
{
    ready_ = false;
    while (index_ < candidates_.size()) {
        const Candidate &candidate = *candidates_[index_++];
        const std::string_view shown = candidate.shown();
        // A name that no record can hold is passed over, as the find calls do.
        if (candidate.dots || shown.size() >= sizeof entry.achName || candidate.name.size() >= sizeof file.achName)
            continue;
        entry.cchName = static_cast<UCHAR>(shown.size());
        std::memcpy(entry.achName, shown.data(), shown.size());
        entry.achName[shown.size()] = '\0';
        std::memcpy(file.achName, candidate.name.data(), candidate.name.size());
        file.achName[candidate.name.size()] = '\0';
        file.type = candidate.type;
        file.device = file.inode = 0;
        file.birth = 0;
        return true;
    }
    return false;
}

std::unique_ptr<FOUNDDIR> Listing::share() const
{
    if ((mask_ & (FILE_DIRECTORY | MUST_HAVE_DIRECTORY)) != 0 || !dir_) return nullptr;
    auto shared = std::make_unique<FOUNDDIR>();
    shared->dir = UniqueFd(fcntl(dir_.get(), F_DUPFD_CLOEXEC, 0));
    if (!shared->dir) return nullptr;
    shared->mask = mask_;
    shared->writeTest = writeTest_;
    shared->dirId = listedId_;
    return shared;
}

void Listing::skip()
{
    ready_ = false;
    ++index_;
}

} // namespace doscalls
