// Describing listed entries, on the window thread and on the threads that
// read ahead of the walk.

#include "describe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>

#include <unistd.h>

#include <cstring>

#include "filetime.h"

namespace doscalls {
namespace {

constexpr USHORT EXCLUDING_BITS = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;

bool hidden_name(const char *name) { return name[0] == '.'; }

} // namespace

void status_from(const struct statx &x, struct stat &st, bool &immutable)
{
    st = {};
    st.st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
    st.st_ino = x.stx_ino;
    st.st_mode = x.stx_mode;
    st.st_uid = x.stx_uid;
    st.st_gid = x.stx_gid;
    st.st_size = static_cast<off_t>(x.stx_size);
    st.st_blocks = static_cast<blkcnt_t>(x.stx_blocks);
    st.st_atim = {static_cast<time_t>(x.stx_atime.tv_sec), x.stx_atime.tv_nsec};
    st.st_mtim = {static_cast<time_t>(x.stx_mtime.tv_sec), x.stx_mtime.tv_nsec};
    st.st_ctim = {static_cast<time_t>(x.stx_ctime.tv_sec), x.stx_ctime.tv_nsec};
    immutable = (x.stx_attributes_mask & STATX_ATTR_IMMUTABLE) != 0 && (x.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
}

bool entry_status(int at, const char *name, unsigned char type, struct stat &st, bool &immutable, FileId &id,
                  bool &link)
{
    link = type == DT_LNK;
    if (type == DT_UNKNOWN) {
        if (fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        link = S_ISLNK(st.st_mode);
    }
    struct statx x;
    const int flags = AT_STATX_SYNC_AS_STAT | (link ? 0 : AT_SYMLINK_NOFOLLOW);
    if (statx(at, name, flags, STATX_BASIC_STATS | ID_FIELDS, &x) != 0) return false;
    status_from(x, st, immutable);
    id = id_of(x);
    return !S_ISLNK(st.st_mode);
}

bool finish_entry(int at, const char *name, std::string_view shown, bool dots, const struct stat &st, bool immutable,
                  USHORT attr, USHORT mask, const WriteTest &writeTest, FILEFINDBUF &entry)
{
    if (!dots && hidden_name(name)) attr |= FILE_HIDDEN;
    if ((attr & EXCLUDING_BITS & ~mask) != 0) return false;
    if (!writeTest.writable(at, name, st, immutable)) attr |= FILE_READONLY;

    entry = FILEFINDBUF{};
    // The three times are often one; each other one costs a conversion.
    pack_time(st.st_mtime, entry.fdateLastWrite, entry.ftimeLastWrite);
    if (st.st_ctime == st.st_mtime) {
        entry.fdateCreation = entry.fdateLastWrite;
        entry.ftimeCreation = entry.ftimeLastWrite;
    } else {
        pack_time(st.st_ctime, entry.fdateCreation, entry.ftimeCreation);
    }
    if (st.st_atime == st.st_mtime) {
        entry.fdateLastAccess = entry.fdateLastWrite;
        entry.ftimeLastAccess = entry.ftimeLastWrite;
    } else {
        pack_time(st.st_atime, entry.fdateLastAccess, entry.ftimeLastAccess);
    }
    if (!S_ISDIR(st.st_mode)) {
        entry.cbFile = static_cast<ULONGLONG>(st.st_size);
        entry.cbFileAlloc = static_cast<ULONGLONG>(st.st_blocks) * 512;
    }
    entry.attrFile = attr;
    entry.cchName = static_cast<UCHAR>(shown.size());
    std::memcpy(entry.achName, shown.data(), shown.size());
    entry.achName[shown.size()] = '\0';
    return true;
}

bool describe_file(const FOUNDDIR &dir, FOUNDFILE &file, FILEFINDBUF &entry)
{
    const int at = dir.dir.get();
    struct stat st;
    bool immutable = false;
    bool link = false;
    FileId id;
    if (!entry_status(at, file.achName, file.type, st, immutable, id, link) || !S_ISREG(st.st_mode)) return false;
    // The shown name is the one handed out with the entry.
    const std::string_view shown(entry.achName, entry.cchName);
    char kept[CCHMAXPATHCOMP];
    std::memcpy(kept, shown.data(), shown.size());
    if (!finish_entry(at, file.achName, {kept, shown.size()}, false, st, immutable, FILE_ARCHIVED, dir.mask,
                      dir.writeTest, entry))
        return false;
    file.device = id.device;
    file.inode = id.inode;
    file.birth = id.birth;
    return true;
}

int open_described(const FOUNDDIR &dir, FOUNDFILE &file, FILEFINDBUF &entry)
{
    const int at = dir.dir.get();
    if (file.type != DT_REG) {
        if (!describe_file(dir, file, entry)) return -1;
        const FileId described{static_cast<dev_t>(file.device), static_cast<ino_t>(file.inode), file.birth};
        return open_regular(at, file.achName, O_RDONLY, &described);
    }
    // A name read as a file is opened as one, so that one look at the open
    // file both describes it and makes sure it is the file described: a
    // link is not followed, and a FIFO put in its place does not block.
    const int fd = openat(at, file.achName, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct statx x;
    struct stat st;
    bool immutable = false;
    const std::string_view shown(entry.achName, entry.cchName);
    char kept[CCHMAXPATHCOMP];
    std::memcpy(kept, shown.data(), shown.size());
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | ID_FIELDS, &x) != 0 ||
        !S_ISREG(x.stx_mode) ||
        (status_from(x, st, immutable), !finish_entry(at, file.achName, {kept, shown.size()}, false, st, immutable,
                                                      FILE_ARCHIVED, dir.mask, dir.writeTest, entry))) {
        close(fd);
        return -1;
    }
    const FileId id = id_of(x);
    file.device = id.device;
    file.inode = id.inode;
    file.birth = id.birth;
    return fd;
}

} // namespace doscalls
