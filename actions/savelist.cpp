// Writes every list line to the save file, one CR LF line each. The lines go
// to a new file beside it that has no name until all of them are on the
// disk; it is then named and renamed over the save file, so a failed save or
// a crash leaves the previous list as it was, and a power loss the old list
// or the new one. Where the file system has no unnamed files, the new file is
// made afresh under a name beside the save file; what a save that ended
// before its rename left at the usual name is removed by the next one.
// Nothing that already stands at either name is ever opened: a link there is
// replaced, never written through, and a FIFO never blocks.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "bounded.h"
#include "crt.h"
#include "ids.h"
#include "savelist.h"
#include "showmsg.h"
#include "state.h"

namespace {

// The usual name for the new file, then a few that nothing can have been
// put at beforehand, should something stand at the usual one.
constexpr int NEW_NAMES = 4;

// The save file is replaced by a rename, which would pass over a read-only
// file or a directory; the find tells both apart without opening anything.
// A link shows as the file it points to; what the find does not list (a
// dangling link, a FIFO, a device) is no file of the user's and is replaced.
bool replaceable(const char *name)
{
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT found = 1;
    USHORT rc = DosFindFirst(name, &hdir, FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM, &entry, sizeof entry, &found, 0);
    if (rc == ERROR_NO_MORE_FILES || rc == ERROR_FILE_NOT_FOUND) return true;
    if (rc != NO_ERROR) return false; // no drive, a root that cannot be read
    // Names alike but for case all answer; the rename may reach any of them.
    bool ok = true;
    for (; rc == NO_ERROR && found == 1; rc = DosFindNext(hdir, &entry, sizeof entry, &found))
        if ((entry.attrFile & (FILE_DIRECTORY | FILE_READONLY)) != 0) ok = false;
    DosFindClose(hdir);
    return ok;
}

void new_name(char *dst, size_t size, int attempt)
{
    if (attempt == 0) {
        textfmt(dst, size, "%s.NEW", savename);
        return;
    }
    unsigned suffix = 0;
    try {
        suffix = std::random_device()();
    } catch (...) {
        // No source of randomness: the clock's nanoseconds serve as well.
        suffix = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    textfmt(dst, size, "%s.%08X", savename, suffix);
}

// Exclusive creation fails on any name already taken (a file, a link, a
// FIFO, a directory) without following or opening it. Binary, with the
// CR LF written here, so that each list line is exactly one line of the
// file and every byte of it, a line feed of found text too, stays as it is.
FILE *create_new(char *name, size_t size)
{
    for (int k = 0; k < NEW_NAMES; ++k) {
        new_name(name, size, k);
        FILE *file = crt::fopen(name, "wbx");
        if (file != nullptr || errno != EEXIST) return file;
    }
    return nullptr;
}

// Names the new file with the first of the names that is free; whatever
// stands at a taken one stays as it is.
bool link_new(FILE *file, char *name, size_t size)
{
    for (int k = 0; k < NEW_NAMES; ++k) {
        new_name(name, size, k);
        if (crt::flink(file, name) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// One phrase for each reason, whether making the new file or writing it
// failed.
const char *reason(int error)
{
    switch (error) {
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is used up";
    case EFBIG:
        return "the file would be larger than allowed";
    case EMFILE:
    case ENFILE:
        return "too many files are open";
    case EIO:
        return "the disk reported an error";
    case EEXIST:
        return "every name tried is taken";
    default:
        return strerror(error);
    }
}

// No drive C: and a root directory that takes no new file keep the
// program's own message; anything else names the file and what went wrong.
// The new file has no name until it is whole, so only a named one is named.
void tell_create_failure(HWND hwnd, const char *name, int error)
{
    char message[CCHTEXT];
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
        textfmt(message, sizeof message, "Unable to open %s", savename);
        break;
    default:
        if (name == nullptr || error == EEXIST)
            textfmt(message, sizeof message, "Unable to create a new file beside %s: %s", savename, reason(error));
        else
            textfmt(message, sizeof message, "Unable to create %s: %s", name, reason(error));
        break;
    }
    ShowMsg(hwnd, message);
}

// error 0: the stream did not say why.
void tell_write_failure(HWND hwnd, int error)
{
    if (error != 0)
        textfmt(szResponse, sizeof szResponse, "Unable to write %s: %s; the saved list is unchanged", savename,
                reason(error));
    else
        textfmt(szResponse, sizeof szResponse, "Unable to write %s; the saved list is unchanged", savename);
    ShowMsg(hwnd, szResponse);
}

} // namespace

void SaveList(HWND hwnd)
{
    char message[CCHTEXT];
    if (!replaceable(savename)) {
        textfmt(message, sizeof message, "Unable to open %s", savename);
        ShowMsg(hwnd, message);
        return;
    }
    char partial[CCHTEXT];
    new_name(partial, sizeof partial, 0);
    // What a save that ended before its rename left at the usual name.
    crt::remove_leftover(partial);
    bool named = false;
    FILE *file = crt::fopen_unnamed(savename);
    if (file == nullptr && errno == EOPNOTSUPP) {
        file = create_new(partial, sizeof partial);
        named = true;
    }
    if (file == nullptr) {
        tell_create_failure(hwnd, named ? partial : nullptr, errno);
        return;
    }

    const USHORT n = SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYITEMCOUNT, MPVOID(), MPVOID()));
    bool failed = false;
    int error = 0;
    auto fail = [&] {
        failed = true;
        error = errno;
    };
    for (USHORT k = 0; k < n && !failed; ++k) {
        WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(k, sizeof ItemText), MPFROMP(ItemText));
        errno = 0;
        if (fprintf(file, "%s\r\n", ItemText) < 0) fail();
    }
    // On the disk before it takes the save file's place, so that a power
    // loss leaves the old list or the new one, never a file with a part.
    if (!failed && crt::fsync(file) != 0) fail();
    if (!failed && !named) {
        if (link_new(file, partial, sizeof partial))
            named = true;
        else
            fail();
    }
    if (fclose(file) != 0 && !failed) fail();
    if (!failed && crt::rename(partial, savename) != 0) fail();
    if (failed) {
        if (named) crt::remove(partial);
        tell_write_failure(hwnd, error);
        return;
    }
    // The rename is kept through a power loss once its directory is on the
    // disk; the list is saved either way.
    crt::fsync_dir(savename);
    textfmt(szResponse, sizeof szResponse, "%d list items copied to %s", n, savename);
    ShowMsg(hwnd, szResponse);
}
