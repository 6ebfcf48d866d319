// The directory walk of one drive and the hit line of every file it keeps.

#include <cstdio>
#include <cstring>

#include "bounded.h"
#include "edition_traits.h"
#include "engine.h"
#include "ids.h"
#include "listline.h"
#include "readahead.h"
#include "walkfiles.h"
#include "showmsg.h"
#include "state.h"

namespace {

// The search for subdirectories takes directories only: its files are
// passed over anyway, and describing them would cost a look at each.
constexpr USHORT MASK_DIRECTORIES = FILE_DIRECTORY | MUST_HAVE_DIRECTORY;

char drive_letter() { return static_cast<char>('A' + drvno - 1); }

// The current directory without drive and leading backslash; empty in the root.
void current_dir(char *dir, USHORT size)
{
    dir[0] = '\0';
    DosQCurDir(0, reinterpret_cast<PBYTE>(dir), &size);
}

} // namespace

void file_path(char *path, size_t size, const char *name)
{
    // The walk can be deep: the buffer is the walk's own, not the stack's.
    static char dir[CCHMAXPATH];
    current_dir(dir, sizeof dir);
    const char root[] = {drive_letter(), ':', '\\', '\0'};
    textcat(textcat(textcat(textcpy(path, size, root), size, dir), size, dir[0] ? "\\" : ""), size, name);
}

USHORT list_line(HWND hwnd, USHORT idList, const char *path, const FILEFINDBUF &entry)
{
    static char line[CCHLINE];
    hitline_of(line, sizeof line, path, entry);
    // A file's found-text lines stand right before its hit line.
    SHORT where = showing_found_text() ? LIT_END : edition.hit_line_order;
    auto reply = static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, idList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(where)), MPFROMP(line))));
    return reply == LIT_MEMERROR ? PFILE_LISTFULL : 1;
}

USHORT pfile(HWND hwnd, USHORT idList)
{
    // Paths can be long: the buffer is the walk's own, not the stack's.
    static char path[CCHLINE];
    file_path(path, sizeof path, sbuf.achName);

    if (edition.text_search && searchfor[0] != '\0') {
        textfmt_path(szResponse, sizeof szResponse, "Searching %s         ", path);
        WinSetDlgItemText(hwnd, IDD_STATUS, szResponse);
        SHORT block;
        if constexpr (edition.found_text_lines)
            block = BMsearch(path, searchfor, skiptable, hwnd, idList);
        else
            block = BMsearch(path, searchfor, skiptable);
        if (block < 1) return 0;
    }
    const USHORT listed = list_line(hwnd, idList, path, sbuf);
    // An action on this line later reaches this very file, or none.
    if (listed != PFILE_LISTFULL) os2_note_found(path);
    return listed;
}

// Whether the last schfile could not list its directory for want of
// memory, so that schdir reports the directory once, whichever of its two
// searches failed.
static bool unlisted = false;

ULONG schfile(const char *pat, HWND hwnd, USHORT idList)
{
    if (readahead_running()) return schfile_ahead(pat, hwnd, idList, unlisted);
    ULONG result = 0;
    // The queue is looked at before each entry is described, so that what
    // an action dispatched there changes is seen by every entry after it.
    pgmabort = static_cast<SHORT>(chk_msgq());
    if (pgmabort != 0) return 0;

    HDIR hdir = HDIR_CREATE;
    USHORT found = 1;
    USHORT rc = DosFindFirst(pattern ? "*.*" : pat, &hdir, MASK_FILES, &sbuf, sizeof sbuf, &found, 0);
    while (rc == NO_ERROR) {
        if (!pattern || pmatch(pat, sbuf.achName)) {
            const USHORT listed = pfile(hwnd, idList);
            if (listed != PFILE_LISTFULL) {
                result += listed;
            } else if constexpr (edition.stops_when_list_full) {
                pgmabort = ABORT_LISTFULL;
                break;
            } else {
                // The match counts though the list took no line for it.
                ++result;
            }
            // Cancel inside the file's text search ends the walk here.
            if (pgmabort != 0) break;
        }
        pgmabort = static_cast<SHORT>(chk_msgq());
        if (pgmabort != 0) break;
        found = 1;
        rc = DosFindNext(hdir, &sbuf, sizeof sbuf, &found);
    }
    DosFindClose(hdir);
    unlisted = rc == ERROR_NOT_ENOUGH_MEMORY;
    return result;
}

// Whether the last schdir could enter its directory, so that its caller
// knows to return to its own; a flag rather than a copy of the path, so
// that each level of a deep walk costs little stack.
static bool entered = false;

// The drive path of a directory the walk names: the start directory from
// the drive's root, a subdirectory below the current one.
static void walk_path(char *text, size_t size, const char *dir)
{
    static char here[CCHMAXPATH];
    if (dir[0] == '\\') {
        textfmt(text, size, "%c:%s", drive_letter(), dir);
        return;
    }
    current_dir(here, sizeof here);
    textfmt(text, size, "%c:\\%s%s%s", drive_letter(), here, here[0] ? "\\" : "", dir);
}

// Tells of a directory the walk could not enter, or could not list once in
// it, and goes on with the next one.
static void report_unreadable(HWND hwnd, const char *dir)
{
    static char path[CCHLINE];
    static char here[CCHMAXPATH];
    if (dir != nullptr) {
        walk_path(path, sizeof path, dir);
    } else {
        current_dir(here, sizeof here);
        textfmt(path, sizeof path, "%c:\\%s", drive_letter(), here);
    }
    textfmt_path(szResponse, sizeof szResponse, "%s ..err accessing d:dir", path);
    ShowMsg(hwnd, szResponse);
}

ULONG schdir(const char *dir, const char *pat, HWND hwnd, USHORT idList)
{
    static char path[CCHLINE];
    if (DosChDir(dir, 0) != NO_ERROR) {
        report_unreadable(hwnd, dir);
        entered = false;
        return 0;
    }
    walk_path(path, sizeof path, "");
    textfmt_path(szResponse, sizeof szResponse, "Searching %s         ", path);
    WinSetDlgItemText(hwnd, IDD_STATUS, szResponse);

    ULONG result = schfile(pat, hwnd, idList);
    const bool reported = unlisted;
    if (reported) report_unreadable(hwnd, nullptr);

    HDIR hdir = HDIR_CREATE;
    USHORT found = 1;
    // A stopped search lists no subdirectories: it would enter none, and a
    // list that is full for want of memory leaves none to list them with.
    USHORT rc = pgmabort != 0 ? ERROR_NO_MORE_FILES
                              : DosFindFirst("*.*", &hdir, MASK_DIRECTORIES, &sbuf, sizeof sbuf, &found, 0);
    while (rc == NO_ERROR) {
        if ((sbuf.attrFile & FILE_DIRECTORY) && sbuf.achName[0] != '.' && subdirflag) {
            if (pgmabort != 0) break;
            result += schdir(sbuf.achName, pat, hwnd, idList);
            if (entered) DosChDir("..", 0);
        }
        found = 1;
        rc = DosFindNext(hdir, &sbuf, sizeof sbuf, &found);
    }
    DosFindClose(hdir);
    if (rc == ERROR_NOT_ENOUGH_MEMORY && !reported) report_unreadable(hwnd, nullptr);
    entered = true;
    return result;
}
