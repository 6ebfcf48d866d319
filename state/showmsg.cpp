/*
 * Wraps WinMessageBox with the notice caption and returns its answer.
 */
#include "showmsg.h"

const char szNotice[] = "FOSSIK Notice";

USHORT ShowMsg(HWND hwndOwner, const char *text)
{
    return WinMessageBox(HWND_DESKTOP, hwndOwner, text, szNotice, 800, MB_OK | MB_ICONEXCLAMATION);
}
