// Modal dialogs: WinDlgBox runs its own message loop until WinDismissDlg
// ends the dialog, with the owner disabled meanwhile.
#include "anchor.h"
#include "frame.h"
#include "visibility.h"

namespace {

// The loop re-checks after every message that the dialog still exists,
// since a procedure may destroy it.
bool running(HWND hwndDlg)
{
    const Frame *frame = frame_of(hwndDlg);
    return frame != nullptr && !frame->dismissed;
}

USHORT run_modal(HWND hwndDlg, HWND focus_before)
{
    HAB hab = current_anchor();
    Frame *frame = frame_of(hwndDlg);
    frame->modal = true;
    HWND owner = WinQueryWindow(hwndDlg, QW_OWNER, FALSE);
    bool disable_owner = owner != NULLHANDLE && owner != HWND_DESKTOP && WinIsWindowEnabled(owner);
    if (disable_owner) WinEnableWindow(owner, FALSE);
    if (!(find_window(hwndDlg)->style & WS_VISIBLE)) set_visible(hwndDlg, true);

    QMSG qmsg;
    while (running(hwndDlg)) {
        if (!WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            // The program is ending: the quit is the main loop's, and the
            // dialog counts as cancelled.
            WinPostMsg(NULLHANDLE, WM_QUIT, MPVOID(), MPVOID());
            if (running(hwndDlg)) WinDismissDlg(hwndDlg, DID_CANCEL);
            break;
        }
        WinDispatchMsg(hab, &qmsg);
    }

    if (disable_owner && find_window(owner) != nullptr) WinEnableWindow(owner, TRUE);
    // The focus goes back where it was before the dialog came.
    HWND back = find_window(focus_before) != nullptr && !is_descendant(focus_before, hwndDlg) ? focus_before : owner;
    if (find_window(back) != nullptr && back != HWND_DESKTOP) WinSetFocus(HWND_DESKTOP, back);
    frame = frame_of(hwndDlg);
    return frame != nullptr ? frame->result : DID_ERROR;
}

} // namespace

USHORT WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg, PVOID pCreateParams)
{
    HWND focus_before = WinQueryFocus(HWND_DESKTOP, FALSE);
    HWND dlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (dlg == NULLHANDLE) return DID_ERROR;
    // Dismissed during its initialisation: no loop to run.
    USHORT result = frame_of(dlg)->dismissed ? frame_of(dlg)->result : run_modal(dlg, focus_before);
    if (find_window(dlg) != nullptr) WinDestroyWindow(dlg);
    return result;
}

BOOL WinDismissDlg(HWND hwndDlg, USHORT usResult)
{
    Frame *frame = frame_of(hwndDlg);
    if (frame == nullptr || !frame->dialog) return FALSE;
    frame->dismissed = true;
    frame->result = usResult;
    set_visible(hwndDlg, false);
    // A loop waiting in WinGetMsg wakes up and sees the flag.
    WinPostMsg(hwndDlg, WM_NULL, MPVOID(), MPVOID());
    return TRUE;
}
