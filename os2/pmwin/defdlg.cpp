// WinDefDlgProc: what a dialog does with the messages its procedure leaves
// alone; the rest is the frame's.
#include "classes.h"
#include "dialog.h"
#include "frame.h"
#include "sysmenukey.h"

MRESULT WinDefDlgProc(HWND hwndDlg, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    Frame *frame = frame_of(hwndDlg);
    if (frame == nullptr || !frame->dialog) return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
    switch (msg) {
    case WM_INITDLG:
        return MRFROMLONG(FALSE);
    case WM_CHAR:
        // Keys end at the dialog: nothing beyond it is theirs.
        return MRFROMLONG(sysmenu_key(hwndDlg, mp1, mp2) || dialog_key(hwndDlg, mp1, mp2) ? TRUE : FALSE);
    case WM_COMMAND:
        // A command the procedure did not take ends the dialog with its id.
        WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_CLOSE:
        // A modeless dialog's procedure decides for itself.
        if (frame->modal) WinDismissDlg(hwndDlg, DID_CANCEL);
        return nullptr;
    case WM_SETFOCUS: {
        // The dialog passes the focus on to its control that had it last, or
        // its first tab stop; a minimised one keeps it.
        const Window *window = find_window(hwndDlg);
        if (SHORT1FROMMP(mp2) == FALSE || (window->style & WS_MINIMIZED)) return nullptr;
        HWND to = find_window(frame->last_focus) != nullptr && is_descendant(frame->last_focus, hwndDlg)
                      ? frame->last_focus
                      : first_tab_stop(hwndDlg);
        if (to != NULLHANDLE) WinSetFocus(HWND_DESKTOP, to);
        return nullptr;
    }
    default:
        return frame_window_proc(hwndDlg, msg, mp1, mp2);
    }
}
