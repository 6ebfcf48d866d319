// WinAlarm: the driver sounds it in its own medium.
#include "anchor.h"
#include "driver.h"

BOOL WinAlarm(HWND hwndDesktop, USHORT rgfType)
{
    const PmDriver *driver = current_driver();
    if (hwndDesktop != HWND_DESKTOP || driver == nullptr || rgfType > WA_ERROR) return FALSE;
    driver->alarm(rgfType);
    return TRUE;
}
