// Writes every list line to the save file, one CR LF line each. The lines go
// to a new file beside it, made afresh, that replaces the save file only
// when all of them were written, so a failed save leaves the previous list
// as it was. Nothing that already stands at either name is ever opened: a
// link there is replaced, never written through, and a FIFO never blocks.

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

const char *reason(int error)
{
    switch (error) {
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is used up";
    case EMFILE:
    case ENFILE:
        return "too many files are open";
    case EIO:
        return "the disk reported an error";
    default:
        return strerror(error);
    }
}

// No drive C: and a root directory that takes no new file keep the
// program's own message; anything else names the file and what went wrong.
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
    case EEXIST:
        textfmt(message, sizeof message, "Unable to create a new file beside %s: every name tried is taken", savename);
        break;
    default:
        textfmt(message, sizeof message, "Unable to create %s: %s", name, reason(error));
        break;
    }
    ShowMsg(hwnd, message);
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
    FILE *file = create_new(partial, sizeof partial);
    if (file == nullptr) {
        tell_create_failure(hwnd, partial, errno);
        return;
    }

    const USHORT n = SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYITEMCOUNT, MPVOID(), MPVOID()));
    bool written = true;
    for (USHORT k = 0; k < n; ++k) {
        WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(k, sizeof ItemText), MPFROMP(ItemText));
        if (fprintf(file, "%s\r\n", ItemText) < 0) written = false;
    }
    if (fclose(file) != 0) written = false;
    if (!written || crt::rename(partial, savename) != 0) {
        crt::remove(partial);
        textfmt(szResponse, sizeof szResponse, "Unable to write %s; the saved list is unchanged", savename);
        ShowMsg(hwnd, szResponse);
        return;
    }
    textfmt(szResponse, sizeof szResponse, "%d list items copied to %s", n, savename);
    ShowMsg(hwnd, szResponse);
}
