// Start-up, the message loop and teardown.

#include <cstdio>

#include "bounded.h"
#include "search_dialog_proc.h"
#include "edition_traits.h"
#include "ids.h"
#include "profile.h"
#include "state.h"

namespace {

// Added to the system menu, each at its top: the menu then reads Help
// (greyed) where the edition has help, About, a separator, and the frame's
// own items.
const MENUITEM sysmenu_items[] = {
    {0, MIS_SEPARATOR, 0, 0, NULLHANDLE, 0},
    {0, MIS_TEXT, 0, IDM_ABOUT, NULLHANDLE, 0},
    {0, MIS_TEXT, MIA_DISABLED, IDM_HELP, NULLHANDLE, 0},
};
const char *const sysmenu_texts[] = {nullptr, "~About", "~Help"};
constexpr size_t SYSMENU_ADDED = edition.help ? 3 : 2;

// An independent session's record ends after TermQ: 24 bytes of the
// platform's, whose later fields the layer then leaves alone.
constexpr USHORT SHORT_RECORD = 24;
constexpr USHORT FULL_RECORD = 50;

void start_data()
{
    d.Length = edition.independent_sessions ? SHORT_RECORD : FULL_RECORD;
    d.Related = edition.independent_sessions ? 0 : 1;
    d.FgBg = 0;
    d.TraceOpt = 0;
    d.PgmTitle = "Edit File";
    d.PgmName = "E.EXE";
    d.PgmInputs = "";
    d.TermQ = nullptr;
    if constexpr (edition.independent_sessions) return;
    d.Environment = nullptr;
    d.InheritOpt = 1;
    d.SessionType = 0;
    d.IconFile = nullptr;
    d.PgmHandle = 0;
    d.PgmControl = 0;
    d.InitXPos = d.InitYPos = d.InitXSize = d.InitYSize = 0;
}

void extend_system_menu()
{
    hwndSysMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
    auto button = SHORT1FROMMR(WinSendMsg(hwndSysMenu, MM_ITEMIDFROMPOSITION, MPVOID(), MPVOID()));
    MENUITEM item = {};
    WinSendMsg(hwndSysMenu, MM_QUERYITEM, MPFROM2SHORT(button, FALSE), MPFROMP(&item));
    for (size_t k = 0; k < SYSMENU_ADDED; ++k)
        WinSendMsg(item.hwndSubMenu, MM_INSERTITEM, MPFROMP(&sysmenu_items[k]), MPFROMP(sysmenu_texts[k]));
}

} // namespace

int main(int argc, char *argv[])
{
    start_data();
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    if (hab == NULLHANDLE || hmq == NULLHANDLE) return 1;

    if (argc > 1) {
        numparms = static_cast<SHORT>(argc);
        textcpy(szLocation, sizeof szLocation, argv[1]);
        for (i = 2; edition.text_search && i < static_cast<USHORT>(argc); ++i) {
            if (i > 2) textcat(searchfor, sizeof searchfor, " ");
            textcat(searchfor, sizeof searchfor, argv[i]);
        }
    }

    ReadProfile(HWND_DESKTOP, profile);
    hwndFrame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, SEARCHDLGPROC, 0, IDD_SEARCHDLG, nullptr);
    if (hwndFrame == NULLHANDLE) {
        fprintf(stderr, "fossik: the search dialog could not be created\n");
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        return 1;
    }
    WinSendMsg(hwndFrame, WM_SETICON, MPFROMLONG(WinLoadPointer(HWND_DESKTOP, 0, IDP_ICON)), MPVOID());
    WinSetWindowText(hwndFrame, szTitle);
    if constexpr (edition.help) hwndHelp = WinCreateHelpInstance(hab, &helpinit);
    extend_system_menu();
    picon2 = WinLoadPointer(HWND_DESKTOP, 0, IDP_GLANCING);
    picon1 = WinLoadPointer(HWND_DESKTOP, 0, IDP_EYES);

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);

    WinDestroyWindow(hwndFrame);
    WinDestroyMsgQueue(hmq);
    // The platform answers TRUE for a good end; the host reads 0 as success.
    return WinTerminate(hab) ? 0 : 1;
}
