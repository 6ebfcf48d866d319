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

FileId id_of(const FOUNDFILE &file)
{
    return {static_cast<dev_t>(file.device), static_cast<ino_t>(file.inode), file.birth};
}

namespace {

// The find record of a regular file of a search for files, whose status is
// known; its identity goes into `file`. The entry's shown name is the one
// handed out with it.
bool describe_regular(const FOUNDDIR &dir, FOUNDFILE &file, const struct stat &st, bool immutable, const FileId &id,
                      FILEFINDBUF &entry)
{
    char shown[CCHMAXPATHCOMP];
    const size_t size = entry.cchName;
    std::memcpy(shown, entry.achName, size);
    if (!finish_entry(dir.dir.get(), file.achName, {shown, size}, false, st, immutable, FILE_ARCHIVED, dir.mask,
                      dir.writeTest, entry))
        return false;
    file.device = id.device;
    file.inode = id.inode;
    file.birth = id.birth;
    return true;
}

} // namespace

bool describe_file(const FOUNDDIR &dir, FOUNDFILE &file, FILEFINDBUF &entry)
{
    struct stat st;
    bool immutable = false;
    bool link = false;
    FileId id;
    return entry_status(dir.dir.get(), file.achName, file.type, st, immutable, id, link) && S_ISREG(st.st_mode) &&
           describe_regular(dir, file, st, immutable, id, entry);
}

int open_described(const FOUNDDIR &dir, FOUNDFILE &file, FILEFINDBUF &entry)
{
    const int at = dir.dir.get();
    if (file.type != DT_REG) {
        if (!describe_file(dir, file, entry)) return -1;
        const FileId described = id_of(file);
        return open_regular(at, file.achName, O_RDONLY, &described);
    }
    // A name read as a file is opened as one, so that one look at the open
    // file both describes it and makes sure it is the file described: a
    // link is not followed, and a FIFO put in its place does not block.
    const int fd = openat(at, file.achName, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct statx x;
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | ID_FIELDS, &x) == 0 &&
        S_ISREG(x.stx_mode)) {
        struct stat st;
        bool immutable = false;
        status_from(x, st, immutable);
        if (describe_regular(dir, file, st, immutable, id_of(x), entry)) return fd;
    }
    close(fd);
    return -1;
}

} // namespace doscalls
