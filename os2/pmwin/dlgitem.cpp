// Dialog items: a dialog's child windows, addressed by the dialog and an id.
#include "pmwin.h"

BOOL WinSetDlgItemText(HWND hwndDlg, USHORT idItem, PCSZ pszText)
{
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item != NULLHANDLE ? WinSetWindowText(item, pszText) : FALSE;
}

USHORT WinQueryDlgItemText(HWND hwndDlg, USHORT idItem, SHORT cchBufferMax, PSZ pchBuffer)
{
    HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) {
        // A missing item yields an empty string, so a caller that ignores the 0 does not read
        // stale text; with no room for the terminator, nothing is written.
        if (pchBuffer != nullptr && cchBufferMax > 0) pchBuffer[0] = '\0';
        return 0;
    }
    return static_cast<USHORT>(WinQueryWindowText(item, cchBufferMax, pchBuffer));
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, USHORT idItem, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    HWND item = WinWindowFromID(hwndDlg, idItem);
    // The null returned for a missing item looks the same as a reply of 0 from the control.
    return item != NULLHANDLE ? WinSendMsg(item, msg, mp1, mp2) : nullptr;
}
