// WinLoadDlg: a dialog made from its template. The frame gets the template's
// style and frame controls, the dialog procedure as its window procedure,
// and the controls as its children in template order, placed in its client
// area; the template's size is that client area.
#include "dialog.h"
#include "dlgunits.h"
#include "frame.h"
#include "resource_lookup.h"
#include "visibility.h"

namespace {

HWND make_frame(HWND hwndParent, HWND hwndOwner, const DLGTEMPLATE &dlg)
{
    FrameMetrics m = frame_metrics(dlg.flStyle, dlg.flCreateFlags);
    LONG cx = dialog_x_to_window(dlg.cx) + 2 * m.border_cx;
    LONG cy = dialog_y_to_window(dlg.cy) + 2 * m.border_cy + m.title_cy;
    FRAMECDATA data{sizeof(FRAMECDATA), dlg.flCreateFlags, NULLHANDLE, dlg.id};
    // Shown once it is complete and initialised.
    return WinCreateWindow(hwndParent, WC_FRAME, dlg.pszText, dlg.flStyle & ~WS_VISIBLE,
                           static_cast<SHORT>(dialog_x_to_window(dlg.x)), static_cast<SHORT>(dialog_y_to_window(dlg.y)),
                           static_cast<SHORT>(cx), static_cast<SHORT>(cy), hwndOwner, HWND_TOP, dlg.id, &data, nullptr);
}

// Each control goes behind the one before, so the frame's children run in
// template order, ahead of the frame controls.
bool make_controls(HWND frame, const DLGTEMPLATE &dlg)
{
    RECTL client = frame_client_rect(*find_window(frame));
    HWND previous = HWND_TOP;
    for (USHORT k = 0; k < dlg.cItems; ++k) {
        const DLGTITEM &item = dlg.pItems[k];
        HWND control = WinCreateWindow(frame, item.pszClassName, item.pszText, item.flStyle,
                                       static_cast<SHORT>(client.xLeft + dialog_x_to_window(item.x)),
                                       static_cast<SHORT>(client.yBottom + dialog_y_to_window(item.y)),
                                       static_cast<SHORT>(dialog_x_to_window(item.cx)),
                                       static_cast<SHORT>(dialog_y_to_window(item.cy)), frame, previous, item.id,
                                       nullptr, nullptr);
        if (control == NULLHANDLE) return false;
        if (item.pszFontNameSize != nullptr) find_window(control)->font = item.pszFontNameSize;
        previous = control;
    }
    return true;
}

} // namespace

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg, PVOID pCreateParams)
{
    auto dlg = static_cast<const DLGTEMPLATE *>(find_resource(hmod, RT_DIALOG, idDlg));
    if (dlg == nullptr || pfnDlgProc == nullptr) return NULLHANDLE;
    HWND frame = make_frame(hwndParent, hwndOwner, *dlg);
    if (frame == NULLHANDLE) return NULLHANDLE;
    frame_of(frame)->dialog = true;
    WinSubclassWindow(frame, pfnDlgProc);
    if (!make_controls(frame, *dlg)) {
        WinDestroyWindow(frame);
        return NULLHANDLE;
    }
    // Before the procedure moves anything: the template's own layout.
    frame_of(frame)->least = dialog_least_size(frame);

    HWND first = first_tab_stop(frame);
    HWND before = WinQueryFocus(HWND_DESKTOP, FALSE);
    MRESULT reply = WinSendMsg(frame, WM_INITDLG, MPFROMHWND(first), MPFROMP(pCreateParams));
    // The procedure may have ended the dialog already.
    if (find_window(frame) == nullptr) return NULLHANDLE;
    // TRUE, or a focus that moved into the dialog, means the procedure
    // placed the focus itself.
    HWND focus = WinQueryFocus(HWND_DESKTOP, FALSE);
    bool placed = reply != nullptr || (focus != before && is_descendant(focus, frame));
    if (!placed && first != NULLHANDLE) WinSetFocus(HWND_DESKTOP, first);
    if ((dlg->flStyle & WS_VISIBLE) && find_window(frame) != nullptr && !frame_of(frame)->dismissed)
        set_visible(frame, true);
    return find_window(frame) != nullptr ? frame : NULLHANDLE;
}
