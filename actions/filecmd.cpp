// Runs the typed command once for every selected line of the list, with the
// line's path put at the marker ("@", else "/", else at the end), in double
// quotes so that the command processor takes it as one word whatever it
// holds. ERASE and DEL remove their lines from the list.

#include <cstring>

#include "bounded.h"
#include "crt.h"
#include "engine.h"
#include "filecmd.h"
#include "ids.h"
#include "showmsg.h"
#include "state.h"

namespace {

constexpr USHORT CCHCOMMAND = CCHTEXT + CCHLINE + 4;

MRESULT list(USHORT msg, MPARAM mp1, MPARAM mp2) { return WinSendDlgItemMsg(hwndDlg1, IdItem, msg, mp1, mp2); }

// The typed command with the path at its marker.
void build(char *built, size_t size, const char *typed, const char *path)
{
    const char *marker = strchr(typed, '@');
    if (marker == nullptr) marker = strchr(typed, '/');
    if (marker == nullptr) {
        textfmt(built, size, "%s \"%s\"", typed, path);
        return;
    }
    textfmt(built, size, "%.*s\"%s\" %s", static_cast<int>(marker - typed), typed, path, marker + 1);
}

void run_on_selection(HWND hwnd)
{
    char typed[CCHTEXT];
    WinQueryWindowText(WinWindowFromID(hwnd, IDD_CMDENTRY), sizeof typed, typed);
    if (typed[0] == '\0') return;
    char upper[CCHTEXT];
    textupper(textcpy(upper, sizeof upper, typed));
    const bool removes = strncmp(upper, "ERASE", 5) == 0 || strncmp(upper, "DEL", 3) == 0;

    for (;;) {
        lix = static_cast<SHORT>(SHORT1FROMMR(list(LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID())));
        if (lix == LIT_NONE) break;
        const auto index = static_cast<USHORT>(lix);
        list(LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof ItemText), MPFROMP(ItemText));
        if (ItemText[0] == '-') {
            list(LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(FALSE));
        } else {
            hitpath(ItemText, ItemText, sizeof ItemText);
            char built[CCHCOMMAND];
            build(built, sizeof built, typed, ItemText);
            WinSetDlgItemText(hwnd, IDD_CMDENTRY, built);
            // A double quote in the path would end its quotes early and let
            // the rest of the name run as words of the command: not run.
            const bool quotable = strchr(ItemText, '"') == nullptr;
            if (!quotable || system(built) != 0) {
                char message[CCHCOMMAND + 20];
                textfmt(message, sizeof message, "Error Executing: %s", built);
                ShowMsg(hwnd, message);
            }
            if (removes)
                list(LM_DELETEITEM, MPFROMSHORT(index), MPVOID());
            else
                list(LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(FALSE));
        }
        if (chk_msgq()) break;
    }
    WinDismissDlg(hwnd, 1);
}

} // namespace

MRESULT SEARCHDLGPROC2(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        WinSendDlgItemMsg(hwnd, IDD_CMDENTRY, EM_SETTEXTLIMIT, MPFROMSHORT(CCHTEXT - 1), MPVOID());
        return MRFROMSHORT(0);
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == IDD_CMDENTER) run_on_selection(hwnd);
        if (SHORT1FROMMP(mp1) == IDD_CMDCANCEL) WinDismissDlg(hwnd, 1);
        return MRFROMSHORT(0);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
