// The search dialog: Search and NoClear run searches, the check boxes and
// radio buttons keep the options, two pictures of eyes glance at the mouse;
// where the edition has them, the list follows the dialog's width and
// height and button 2 drags the selected file away, its path kept in
// ItemText as the selection changes.

#include <cstring>

#include "dblclick.h"
#include "search_dialog_proc.h"
#include "dragdrop.h"
#include "edition_traits.h"
#include "engine.h"
#include "ids.h"
#include "listline.h"
#include "savelist.h"
#include "showmsg.h"
#include "state.h"

namespace {

HWND hwndFileEntry;
HWND hwndTextEntry;
HWND hwndList;
LONG cxFrame;    // width of the dialog; the list is 60 narrower
LONG cxFrameNow; // width measured at the last repaint
LONG cyFrame;    // height of the dialog; what it gains or loses is the list's
SHORT cyList;
USHORT iconflag; // 0 draws picon2, 1 picon1
SHORT movecount;

constexpr LONG LIST_MARGIN = 60;
constexpr SHORT MOVES_PER_PICTURE = 6;
constexpr ULONG LIST_STYLE = WS_VISIBLE | WS_TABSTOP | LS_MULTIPLESEL | LS_HORZSCROLL;

void check(HWND hwnd, USHORT id, USHORT on)
{
    if (on) WinSendDlgItemMsg(hwnd, id, BM_SETCHECK, MPFROMSHORT(1), MPVOID());
}

LONG width_of(HWND hwnd)
{
    RECTL rect = {};
    WinQueryWindowRect(hwnd, &rect);
    return rect.xRight;
}

LONG height_of(HWND hwnd)
{
    RECTL rect = {};
    WinQueryWindowRect(hwnd, &rect);
    return rect.yTop;
}

void initialise(HWND hwnd)
{
    hwndSearchDlg = hwnd;
    WinSetDlgItemText(hwnd, IDD_STATUS, "Double-click on any files found to perform Action.");
    WinSendDlgItemMsg(hwnd, IDD_BROWSE, BM_SETCHECK, MPFROMSHORT(1), MPVOID());
    WinSendDlgItemMsg(hwnd, IDD_FILENAME, EM_SETTEXTLIMIT, MPFROMSHORT(edition.entry_limit), MPVOID());
    if constexpr (edition.search_options) {
        check(hwnd, IDD_SUBDIRS, subdirflag);
        check(hwnd, IDD_IGNORECASE, caseflag);
        check(hwnd, IDD_DISPLAYTEXT, displayflag);
    }
    hwndFileEntry = WinWindowFromID(hwnd, IDD_FILENAME);
    if constexpr (edition.text_search) hwndTextEntry = WinWindowFromID(hwnd, IDD_SEARCHTEXT);
    hwndList = WinWindowFromID(hwnd, IDD_LIST);
    WinSetFocus(HWND_DESKTOP, hwndFileEntry);
    actionflag = 3;
    if constexpr (edition.drag) {
        hptrIllegal = WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE);
        hptrProgram = WinQuerySysPointer(HWND_DESKTOP, SPTR_PROGRAM, FALSE);
    }

    if constexpr (edition.resizable) {
        cxFrame = width_of(hwnd);
        cyFrame = height_of(hwnd);
        RECTL list = {};
        WinQueryWindowRect(hwndList, &list);
        cyList = static_cast<SHORT>(list.yTop);
        WinSetWindowULong(hwndList, QWL_STYLE, LIST_STYLE);
        WinSetWindowPos(hwndList, HWND_TOP, 0, 0, static_cast<SHORT>(cxFrame - LIST_MARGIN), cyList, SWP_SIZE);
        WinPostMsg(hwnd, WM_PAINT, MPVOID(), MPVOID());
    }

    // The frame is not yet known: Cancel goes to the dialog itself, and
    // minimises once the message loop runs.
    if (numparms != 0) {
        WinSetWindowText(hwndFileEntry, szLocation);
        if constexpr (edition.text_search) WinSetWindowText(hwndTextEntry, searchfor);
        WinSendDlgItemMsg(hwnd, IDD_SEARCH, BM_CLICK, MPVOID(), MPVOID());
        numparms = 0;
        // Cancel would stop the search the click has queued; the window is
        // minimised straight away and the search runs on in it.
        if (edition.profile_minimise_keyword && minflag)
            WinPostMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPFROMSHORT(CMDSRC_MENU));
    } else if (edition.profile_minimise_keyword || minflag) {
        WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDD_CANCEL), MPVOID());
    }
    if constexpr (edition.refocus_after_every_command) WinSetFocus(HWND_DESKTOP, hwndFileEntry);
}

// Search (clear the list first) and NoClear (add to it).
void search(HWND hwnd, bool clear)
{
    WinQueryWindowText(hwndFileEntry, CCHTEXT, szLocation);
    if (szLocation[0] == '\0') {
        if (edition.empty_location[0] != '\0' && clear) ShowMsg(hwnd, edition.empty_location);
        WinSetFocus(HWND_DESKTOP, hwndFileEntry);
        return;
    }
    if (clear) {
        WinSendDlgItemMsg(hwnd, IDD_LIST, LM_DELETEALL, MPVOID(), MPVOID());
        os2_forget_found();
    }
    if constexpr (edition.text_search) {
        WinQueryWindowText(hwndTextEntry, CCHTEXT, searchfor);
        prepare_search_text();
    }
    seek(szLocation, hwnd, IDD_LIST);
    searchfor[0] = '\0';
    WinSetFocus(HWND_DESKTOP, hwndFileEntry);
}

void command(HWND hwnd, USHORT id)
{
    switch (id) {
    case IDD_SEARCH:
        search(hwnd, true);
        break;
    case IDD_NOCLEAR:
        search(hwnd, false);
        break;
    case IDD_SAVE:
        SaveList(hwnd);
        break;
    case IDD_CANCEL:
        WinPostMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPFROMSHORT(CMDSRC_MENU));
        break;
    case IDM_ABOUT:
        ShowMsg(hwnd, edition.about);
        break;
    default:
        break;
    }
    if constexpr (edition.refocus_after_every_command) WinSetFocus(HWND_DESKTOP, hwndFileEntry);
}

USHORT toggled(USHORT flag) { return flag == 0 ? 1 : 0; }

// ItemText follows the first selected line: a hit line gives its path, a
// found-text line itself with a blank for its leading "-".
void selection(HWND hwnd)
{
    IdItem = IDD_LIST;
    lix = static_cast<SHORT>(
        SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID())));
    WinSendDlgItemMsg(hwnd, IDD_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(lix), sizeof ItemText),
                      MPFROMP(ItemText));
    if (is_found_text_line(ItemText))
        ItemText[0] = ' ';
    else
        hitpath(ItemText, ItemText, sizeof ItemText);
}

void control(HWND hwnd, USHORT id, USHORT code)
{
    switch (id) {
    case IDD_EXECUTE:
        actionflag = 1;
        break;
    case IDD_EDIT:
        actionflag = 2;
        break;
    case IDD_BROWSE:
        actionflag = 3;
        break;
    case IDD_COMMAND:
        actionflag = 4;
        break;
    case IDD_SUBDIRS:
        subdirflag = toggled(subdirflag);
        break;
    case IDD_DISPLAYTEXT:
        displayflag = toggled(displayflag);
        break;
    case IDD_IGNORECASE:
        caseflag = toggled(caseflag);
        break;
    default:
        break;
    }
    // The selected line's path waits in ItemText for a drag.
    if (edition.drag && id == IDD_LIST && code == LN_SELECT) selection(hwnd);
    if (id == IDD_LIST && code == LN_ENTER) dblclick(hwnd, id);
}

// Dialog coordinates grow from the bottom edge: the controls above the list
// move by what the height changed, so that they keep their place under the
// title; the list grows or shrinks by as much, and what lies below it stays.
void move_controls_above_list(HWND hwnd, LONG dy)
{
    SWP list = {};
    WinQueryWindowPos(hwndList, &list);
    const LONG list_top = list.y + list.cy;
    HENUM henum = WinBeginEnumWindows(hwnd);
    while (HWND control = WinGetNextWindow(henum)) {
        // The frame places its title bar and buttons itself.
        if (control == hwndList || WinQueryWindowUShort(control, QWS_ID) >= FID_SYSMENU) continue;
        SWP at = {};
        WinQueryWindowPos(control, &at);
        if (at.y >= list_top) WinSetWindowPos(control, HWND_TOP, at.x, static_cast<SHORT>(at.y + dy), 0, 0, SWP_MOVE);
    }
    WinEndEnumWindows(henum);
}

void follow_size(HWND hwnd)
{
    cxFrameNow = width_of(hwndFrame);
    const LONG cyFrameNow = height_of(hwndFrame);
    if (cxFrameNow == cxFrame && cyFrameNow == cyFrame) return;
    if (cyFrameNow != cyFrame) {
        move_controls_above_list(hwnd, cyFrameNow - cyFrame);
        cyList = static_cast<SHORT>(cyList + cyFrameNow - cyFrame);
        cyFrame = cyFrameNow;
    }
    WinSetWindowPos(hwndList, HWND_TOP, 0, 0, static_cast<SHORT>(cxFrameNow - LIST_MARGIN), cyList, SWP_SIZE);
    cxFrame = cxFrameNow;
}

// Runs of six moves show one picture, then the other: the eyes glance.
void animate()
{
    HPOINTER picture = iconflag ? picon1 : picon2;
    if (++movecount == MOVES_PER_PICTURE) {
        iconflag = toggled(iconflag);
        movecount = 0;
    }
    SHORT x = !edition.resizable ? edition.eyes_x : cxFrameNow <= 100 ? 320 : static_cast<SHORT>(cxFrame / 2 - 20);
    HPS hps = WinGetPS(hwndFrame);
    WinDrawPointer(hps, x, 1, picture, DP_NORMAL);
    WinReleasePS(hps);
}

} // namespace

MRESULT SEARCHDLGPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    hwndDlg1 = hwnd;
    switch (msg) {
    case WM_INITDLG:
        initialise(hwnd);
        return MRFROMSHORT(0);
    case WM_COMMAND:
        command(hwnd, SHORT1FROMMP(mp1));
        return MRFROMSHORT(0);
    case WM_CONTROL:
        control(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return MRFROMSHORT(0);
    case WM_PAINT:
        if constexpr (edition.resizable) follow_size(hwnd);
        break;
    case WM_SETFOCUS:
        // An edition that gives the entry the focus after every command
        // leaves the dialog's own focus alone.
        if constexpr (edition.refocus_after_every_command) break;
        if (SHORT1FROMMP(mp2) == 1) WinSetFocus(HWND_DESKTOP, hwndFileEntry);
        return MRFROMSHORT(0);
    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, MPVOID(), MPVOID());
        return MRFROMSHORT(0);
    case WM_MOUSEMOVE:
        animate();
        if (edition.drag && drag_move(mp1)) return MRFROMSHORT(TRUE);
        break;
    case WM_BUTTON2DOWN:
        if constexpr (!edition.drag) break;
        drag_press();
        return MRFROMSHORT(0);
    case WM_BUTTON2UP:
        if constexpr (!edition.drag) break;
        drag_release(mp1);
        return MRFROMSHORT(0);
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
