// The drag-and-drop sender. While button 2 is held, the window under the
// pointer is asked with WM_USER on every move whether it takes a file name,
// and the pointer shows its answer. At the release a window that takes it
// gets the path in a segment given to its process, announced with
// WM_USER + 1; one that does not gets the refusal message.

#include <cstring>

#include "dragdrop.h"
#include "edition_traits.h"
#include "ids.h"
#include "listline.h"
#include "showmsg.h"
#include "stale.h"
#include "state.h"

namespace {

constexpr USHORT WM_DROPQUERY = WM_USER;
constexpr USHORT WM_DROPFILE = WM_USER + 1;

// The segment: 8 zero bytes, then the path and its NUL.
constexpr USHORT SEGMENT_SIZE = 240;
constexpr USHORT PATH_OFFSET = 8;
constexpr size_t LONGEST_PATH = SEGMENT_SIZE - PATH_OFFSET - 1;

POINTL ptlDrag; // the pointer, on the desktop

// Whether ItemText is the path of a hit line of the list. Selecting a hit
// line puts its path there, but the search's status texts, the lines Save
// writes and the paths of lines since removed pass through it too; the list
// itself tells which it holds, with no flag to keep in step.
bool listed_path()
{
    const HWND list = WinWindowFromID(hwndSearchDlg, IDD_LIST);
    const auto count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID(), MPVOID())));
    char line[CCHLINE];
    for (SHORT k = 0; k < count; ++k) {
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(k), sizeof line), MPFROMP(line));
        if (strcmp(hitpath(line, line, sizeof line), ItemText) == 0) return true;
    }
    return false;
}

// The whole path that ItemText holds, blanks and all; nullptr when it holds
// none that can be sent: nothing yet, a found-text line, a text that is no
// found file's path (the status line's "Search Complete..."), or a path too
// long for the segment, which never carries a cut one.
const char *sendable_path()
{
    const auto first = static_cast<signed char>(ItemText[0]);
    if (first <= 0x20 || is_found_text_line(ItemText)) return nullptr;
    if (strlen(ItemText) > LONGEST_PATH) return nullptr;
    return listed_path() ? ItemText : nullptr;
}

bool dragging() { return dragflag && WinQueryCapture(HWND_DESKTOP, FALSE) == hwndSearchDlg; }

// The mouse message carries the pointer relative to the dialog, each half
// signed: it lies to the left of or below the dialog as often as not.
void find_target(MPARAM mp1)
{
    ptlDrag.x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    ptlDrag.y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    WinMapWindowPoints(hwndSearchDlg, HWND_DESKTOP, &ptlDrag, 1);
    hwndTarget = WinWindowFromPoint(HWND_DESKTOP, &ptlDrag, TRUE, FALSE);
}

// The dialog itself is no control of its own: it is asked, and refuses.
bool over_own_control() { return WinQueryWindow(hwndTarget, QW_PARENT, FALSE) == hwndSearchDlg; }

void query(MPARAM mp1)
{
    MRESULT reply = WinSendMsg(hwndTarget, WM_DROPQUERY, MPVOID(), MPFROM2SHORT(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)));
    acceptflag = LONGFROMMR(reply) != 0 ? 1 : 0;
}

// The receiver reads the path under a selector of its own, so the one this
// program allocated is freed at once; and freed too when the target's
// process cannot be found or given the segment, and nothing is posted then.
void drop(const char *path)
{
    SEL sel = 0;
    if (DosAllocSeg(SEGMENT_SIZE, &sel, SEG_GIVEABLE) != NO_ERROR) return;
    if (auto *segment = static_cast<char *>(MAKEP(sel, 0))) {
        memset(segment, 0, PATH_OFFSET);
        memcpy(segment + PATH_OFFSET, path, strlen(path) + 1);
        PID pid = 0;
        TID tid = 0;
        SEL given = 0;
        if (WinQueryWindowProcess(hwndTarget, &pid, &tid) && DosGiveSeg(sel, pid, &given) == NO_ERROR)
            WinPostMsg(hwndTarget, WM_DROPFILE, MPFROMLONG(FARPTR(given, 0)), MPFROMHWND(hwndSearchDlg));
    }
    DosFreeSeg(sel);
}

} // namespace

void drag_press()
{
    if (sendable_path() == nullptr) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        return;
    }
    WinSetCapture(HWND_DESKTOP, hwndSearchDlg);
    WinSetPointer(HWND_DESKTOP, hptrIllegal);
    dragflag = 1;
    acceptflag = 0;
    lastaccept = 0;
}

bool drag_move(MPARAM mp1)
{
    if (!dragging()) return false;
    find_target(mp1);
    acceptflag = 0;
    if (!over_own_control()) query(mp1);
    // Only a change of answer changes the pointer.
    if (acceptflag != lastaccept) WinSetPointer(HWND_DESKTOP, acceptflag ? hptrProgram : hptrIllegal);
    lastaccept = acceptflag;
    return true;
}

void drag_release(MPARAM mp1)
{
    if (!dragging()) return;
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    dragflag = 0;
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    lastaccept = 0;
    find_target(mp1);
    if (over_own_control()) return;
    query(mp1);
    if (acceptflag == 0) {
        if (hwndTarget != hwndSearchDlg || edition.drop_refused_over_dialog)
            ShowMsg(hwndSearchDlg, edition.drop_refused);
        return;
    }
    // ItemText is read again, as a search may run on during a drag; what
    // does not fit is still never cut.
    const char *path = sendable_path();
    if (path == nullptr) return;
    // The receiver gets the file that was found, or nothing.
    if (os2_check_found(path) == ERROR_NOT_THE_FOUND_FILE)
        say_not_found_file(hwndSearchDlg, path);
    else
        drop(path);
}
