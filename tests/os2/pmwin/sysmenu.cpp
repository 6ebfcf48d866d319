/*
 * Finds a frame's system pull-down through menu messages, fills it as a program would, and gives
 * the desktop point at which to press a window.
 */
#include "sysmenu.h"

#include <gtest/gtest.h>

HWND sysmenu_pulldown(HWND frame)
{
    HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU);
    auto id = SHORT1FROMMR(WinSendMsg(sysmenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), MPVOID()));
    MENUITEM item{};
    // Without a first item there is no handle to give. The checks below don't stop the helper, so
    // a wrong item still yields its handle.
    if (!WinSendMsg(sysmenu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item))) return NULLHANDLE;
    EXPECT_EQ(id, SC_SYSMENU);
    EXPECT_TRUE(item.afStyle & MIS_SUBMENU);
    return item.hwndSubMenu;
}

void add_program_items(HWND pulldown)
{
    MENUITEM separator{0, MIS_SEPARATOR, 0, 0, NULLHANDLE, 0};
    MENUITEM about{0, MIS_TEXT, 0, 290, NULLHANDLE, 0};
    MENUITEM help{0, MIS_TEXT, MIA_DISABLED, 3, NULLHANDLE, 0};
    WinSendMsg(pulldown, MM_INSERTITEM, MPFROMP(&separator), MPVOID());
    WinSendMsg(pulldown, MM_INSERTITEM, MPFROMP(&about), MPFROMP("~About"));
    WinSendMsg(pulldown, MM_INSERTITEM, MPFROMP(&help), MPFROMP("~Help"));
}

POINTL centre_of(HWND hwnd)
{
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    POINTL p{r.xRight / 2, r.yTop / 2};
    // The rectangle is in the window's own coordinates, so its centre must be mapped.
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return p;
}
