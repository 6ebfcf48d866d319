// Message boxes: modal, shown by the driver in its own medium.
#include "anchor.h"
#include "driver.h"
#include "frametrack.h"
#include "menu.h"
#include "window.h"

USHORT WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT idWindow, USHORT flStyle)
{
    const PmDriver *driver = current_driver();
    if (driver == nullptr) return MBID_ERROR;
    // A stale owner owns nothing; the box still shows.
    if (find_window(hwndOwner) == nullptr) hwndOwner = NULLHANDLE;
    if (find_window(hwndParent) == nullptr) hwndParent = HWND_DESKTOP;
    // The box takes the keyboard from every window.
    pulldowns_follow_active(NULLHANDLE);
    frame_track_follow_active(NULLHANDLE);
    return driver->message_box(hwndParent, hwndOwner, pszText != nullptr ? pszText : "",
                               pszCaption != nullptr ? pszCaption : "", idWindow, flStyle);
}
