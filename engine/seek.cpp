// The search driver: which drives, which start directory, which name
// pattern.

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

enum class Form { CurrentDrive, OneDrive, AllDrives, DriveList };

// 'c' and 'C' give 3; anything but a letter gives a number no drive has.
SHORT drive_number(char c) { return static_cast<SHORT>((c | 0x20) - 0x60); }

USHORT select_drive(SHORT number) { return DosSelectDisk(static_cast<USHORT>(number)); }

// Blanks are never drive letters: they are passed over before the drive
// part and inside a drive list.
bool blank(char c) { return c == ' ' || c == '\t'; }

// How a drive-list message names a character: as typed when it shows, else
// as "?", so that the message never names an invisible drive.
char shown(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F ? '?' : c;
}

} // namespace

USHORT findpath(char *dst, size_t cbDst, char *src)
{
    char *first = strchr(src, '\\');
    char *last = strrchr(src, '\\');
    if (first == nullptr) {
        textcpy(dst, cbDst, "\\");
        return 0;
    }
    if (first == last) {
        textcpy(dst, cbDst, "\\");
        return 1;
    }
    *last = '\0';
    textcpy(dst, cbDst, src);
    return static_cast<USHORT>(last - first + 1);
}

ULONG seek(const char *location, HWND hwnd, USHORT idList)
{
    USHORT current;
    ULONG drives;
    pgmabort = 0;
    while (blank(*location))
        ++location;
    DosQCurDisk(&current, &drives);
    drvno = static_cast<SHORT>(current);
    const SHORT restore = drvno;

    Form form = Form::CurrentDrive;
    size_t drivepart = 0;
    const char *colon = strchr(location, ':');
    if (location[0] != '\0' && location[1] == ':') {
        drivepart = 2;
        if (location[0] == '*') {
            form = Form::AllDrives;
        } else {
            form = Form::OneDrive;
            drvno = drive_number(location[0]);
        }
    } else if (colon != nullptr) {
        form = Form::DriveList;
        drivepart = static_cast<size_t>(colon - location) + 1;
    }

    // A directory part is always taken from the drive's root, so that
    // 'c:os2\*.dll' means \OS2\*.DLL.
    sname = snamebuf;
    char *buffer = snamebuf;
    const char *rest = location + drivepart;
    buffer[0] = '\0';
    if (strchr(rest, '\\') != nullptr && rest[0] != '\\') textcpy(buffer, CCHPATTERN, "\\");
    textcat(buffer, CCHPATTERN, rest);
    if (strchr(buffer, '.') == nullptr) textcat(buffer, CCHPATTERN, ".*");
    textupper(buffer);

    // Status texts are held to a work text's 119 characters.
    static_assert(sizeof ItemText >= CCHTEXT);
    textfmt_path(ItemText, CCHTEXT, "Searching for %s ...                       ", buffer);
    WinSetDlgItemText(hwnd, IDD_STATUS, ItemText);

    USHORT r = findpath(pathname, sizeof pathname, sname);
    if (r > 0) sname += r;
    pattern = cwild(sname) ? 1 : 0;
    count = 0;
    // The directories ahead, and in a text search the files it will read,
    // are read on other threads while the walk lists.
    const bool text = edition.text_search && searchfor[0] != '\0';
    os2_find_warm(static_cast<USHORT>(readahead_threads()), text ? (pattern ? "*.*" : sname) : nullptr);
    if (text) readahead_begin(searchfor, caseflag != 0, skiptable, showing_found_text());

    if (form != Form::AllDrives && form != Form::DriveList && select_drive(drvno) == NO_ERROR) {
        count = schdir(pathname, sname, hwnd, idList);
    } else if (form == Form::AllDrives) {
        for (drvno = 3; drvno <= 26; ++drvno) {
            if (select_drive(drvno) != NO_ERROR) continue;
            if (pgmabort != 0) break;
            count += schdir(pathname, sname, hwnd, idList);
        }
    } else if (form == Form::DriveList) {
        for (const char *c = location; c < colon; ++c) {
            if (blank(*c)) continue;
            drvno = drive_number(*c);
            if (select_drive(drvno) != NO_ERROR) {
                textfmt(szResponse, sizeof szResponse, "Error accessing drive %c: ", shown(*c));
                ShowMsg(hwnd, szResponse);
                continue;
            }
            if (pgmabort != 0) break;
            count += schdir(pathname, sname, hwnd, idList);
        }
    } else {
        ShowMsg(hwnd, "Invalid drive specified.");
    }

    readahead_end();
    os2_find_warm(0, nullptr);
    const char *outcome = pgmabort == ABORT_LISTFULL ? "Search aborted; PM listbox capacity exceeded. "
                          : pgmabort > 0             ? edition.search_aborted
                                                     : "Search Complete... ";
    textfmt(ItemText, sizeof ItemText, "%s%lu%s", outcome, static_cast<unsigned long>(count), edition.files_found);
    WinSetDlgItemText(hwnd, IDD_STATUS, ItemText);

    if (count != 0) {
        // The list box takes the focus message as a notice only; the second
        // deselects line 1, and its high half is unused.
        WinSendDlgItemMsg(hwnd, idList, WM_SETFOCUS, MPFROM2SHORT(IDD_LIST, TRUE), MPVOID());
        WinSendDlgItemMsg(hwnd, idList, LM_SELECTITEM, MPFROM2SHORT(1, TRUE), MPFROMSHORT(FALSE));
    }

    select_drive(restore);
    return count;
}
