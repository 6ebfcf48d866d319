// Writes every list line to the save file, one CR LF line each. The lines go
// to a file beside it that replaces it only when all of them were written,
// so a failed save leaves the previous list as it was.

#include "bounded.h"
#include "crt.h"
#include "ids.h"
#include "savelist.h"
#include "showmsg.h"
#include "state.h"

namespace {

// A save file that is there must take a write, as replacing it would
// otherwise pass over a read-only file; appending nothing changes nothing.
bool writable(const char *name)
{
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT found = 1;
    bool exists = DosFindFirst(name, &hdir, FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM, &entry, sizeof entry, &found,
                               0) == NO_ERROR;
    DosFindClose(hdir);
    if (!exists) return true;
    FILE *probe = fopen(name, "ab");
    return probe != nullptr && fclose(probe) == 0;
}

} // namespace

void SaveList(HWND hwnd)
{
    char message[CCHTEXT];
    char partial[CCHTEXT];
    textfmt(partial, sizeof partial, "%s.NEW", savename);
    FILE *file = writable(savename) ? fopen(partial, "w") : nullptr;
    if (file == nullptr) {
        textfmt(message, sizeof message, "Unable to open %s", savename);
        ShowMsg(hwnd, message);
        return;
    }

    const USHORT n = SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYITEMCOUNT, MPVOID(), MPVOID()));
    bool written = true;
    for (USHORT k = 0; k < n; ++k) {
        WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(k, sizeof ItemText), MPFROMP(ItemText));
        if (fprintf(file, "%s\n", ItemText) < 0) written = false;
    }
    if (fclose(file) != 0) written = false;
    if (!written || rename(partial, savename) != 0) {
        remove(partial);
        textfmt(szResponse, sizeof szResponse, "Unable to write %s; the saved list is unchanged", savename);
        ShowMsg(hwnd, szResponse);
        return;
    }
    textfmt(szResponse, sizeof szResponse, "%d list items copied to %s", n, savename);
    ShowMsg(hwnd, szResponse);
}
