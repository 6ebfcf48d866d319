// The directory walk of one drive and the hit line of every file it keeps.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "bounded.h"
#include "engine.h"
#include "ids.h"
#include "showmsg.h"
#include "state.h"

namespace {

// The search for subdirectories takes directories only: its files are
// passed over anyway, and describing them would cost a look at each.
constexpr USHORT MASK_DIRECTORIES = FILE_DIRECTORY | MUST_HAVE_DIRECTORY;
constexpr USHORT MASK_FILES = FILE_HIDDEN | FILE_SYSTEM;

char drive_letter() { return static_cast<char>('A' + drvno - 1); }

// The current directory without drive and leading backslash; empty in the root.
void current_dir(char *dir, USHORT size)
{
    dir[0] = '\0';
    DosQCurDir(0, reinterpret_cast<PBYTE>(dir), &size);
}

} // namespace

// Two digits of a number below 100 at out.
static void two_digits(char *out, unsigned n)
{
    out[0] = static_cast<char>('0' + n / 10 % 10);
    out[1] = static_cast<char>('0' + n % 10);
}

// Composed by hand: it is done for every file listed, where a format costs
// more than all the rest of the line.
char *getdt()
{
    static char text[20] = "00/00/00  00:00:00 ";
    const FDATE &date = sbuf.fdateLastWrite;
    const FTIME &time = sbuf.ftimeLastWrite;
    two_digits(text, (date.year + 80u) % 100u);
    two_digits(text + 3, date.month);
    two_digits(text + 6, date.day);
    two_digits(text + 10, time.hours);
    two_digits(text + 13, time.minutes);
    two_digits(text + 16, time.twosecs * 2u);
    return text;
}

USHORT pfile(HWND hwnd, USHORT idList)
{
    // Paths can be long and the walk deep: the buffers are the walk's own,
    // not the stack's.
    static char dir[CCHMAXPATH];
    static char path[CCHLINE];
    static char line[CCHLINE];
    current_dir(dir, sizeof dir);
    const char root[] = {drive_letter(), ':', '\\', '\0'};
    textcat(textcat(textcat(textcpy(path, sizeof path, root), sizeof path, dir), sizeof path, dir[0] ? "\\" : ""),
            sizeof path, sbuf.achName);

    if (searchfor[0] != '\0') {
        textfmt_path(szResponse, sizeof szResponse, "Searching %s         ", path);
        WinSetDlgItemText(hwnd, IDD_STATUS, szResponse);
        if (BMsearch(path, searchfor, skiptable, hwnd, idList) < 1) return 0;
    }

    // The date and time, a blank, the size left-aligned in ten columns (or
    // more digits), the path.
    char size[24];
    const auto digits = std::to_chars(size, size + sizeof size - 1, static_cast<unsigned long long>(sbuf.cbFile));
    std::fill(digits.ptr, std::max(digits.ptr, size + 10), ' ');
    *std::max(digits.ptr, size + 10) = '\0';
    textcat(textcat(textcat(textcpy(line, sizeof line, getdt()), sizeof line, " "), sizeof line, size), sizeof line,
            path);
    SHORT where = displayflag ? LIT_END : LIT_SORTDESCENDING;
    auto reply = static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, idList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(where)), MPFROMP(line))));
    return reply == LIT_MEMERROR ? PFILE_LISTFULL : 1;
}

USHORT schfile(const char *pat, HWND hwnd, USHORT idList)
{
    USHORT result = 0;
    pgmabort = static_cast<SHORT>(chk_msgq());
    if (pgmabort != 0) return 0;

    HDIR hdir = HDIR_CREATE;
    USHORT found = 1;
    USHORT rc = DosFindFirst(pattern ? "*.*" : pat, &hdir, MASK_FILES, &sbuf, sizeof sbuf, &found, 0);
    while (rc == NO_ERROR) {
        pgmabort = static_cast<SHORT>(chk_msgq());
        if (pgmabort != 0) break;
        if (!pattern || pmatch(pat, sbuf.achName)) {
            USHORT listed = pfile(hwnd, idList);
            if (listed == PFILE_LISTFULL) {
                pgmabort = ABORT_LISTFULL;
                break;
            }
            result = static_cast<USHORT>(result + listed);
            // Cancel inside the file's text search ends the walk here.
            if (pgmabort != 0) break;
        }
        found = 1;
        rc = DosFindNext(hdir, &sbuf, sizeof sbuf, &found);
    }
    DosFindClose(hdir);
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

USHORT schdir(const char *dir, const char *pat, HWND hwnd, USHORT idList)
{
    static char path[CCHLINE];
    if (DosChDir(dir, 0) != NO_ERROR) {
        walk_path(path, sizeof path, dir);
        textfmt_path(szResponse, sizeof szResponse, "%s ..err accessing d:dir", path);
        ShowMsg(hwnd, szResponse);
        entered = false;
        return 0;
    }
    walk_path(path, sizeof path, "");
    textfmt_path(szResponse, sizeof szResponse, "Searching %s         ", path);
    WinSetDlgItemText(hwnd, IDD_STATUS, szResponse);

    USHORT result = schfile(pat, hwnd, idList);

    HDIR hdir = HDIR_CREATE;
    USHORT found = 1;
    USHORT rc = DosFindFirst("*.*", &hdir, MASK_DIRECTORIES, &sbuf, sizeof sbuf, &found, 0);
    while (rc == NO_ERROR) {
        if ((sbuf.attrFile & FILE_DIRECTORY) && sbuf.achName[0] != '.' && subdirflag) {
            if (pgmabort != 0) break;
            result = static_cast<USHORT>(result + schdir(sbuf.achName, pat, hwnd, idList));
            if (entered) DosChDir("..", 0);
        }
        found = 1;
        rc = DosFindNext(hdir, &sbuf, sizeof sbuf, &found);
    }
    DosFindClose(hdir);
    entered = true;
    return result;
}
