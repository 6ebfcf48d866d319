// Input from a driver: mouse messages to the capture or to the window under
// the pointer, keys to the focus, each as it is when the message is taken.
#include "driver.h"
#include "focus.h"
#include "frametrack.h"
#include "hittest.h"
#include "menu.h"
#include "queue.h"

namespace {

HWND mouse_target(POINTL desktopPoint)
{
    HWND target = WinQueryCapture(HWND_DESKTOP, FALSE);
    if (target == NULLHANDLE) target = own_window_at(desktopPoint);
    const Window *window = find_window(target);
    if (window == nullptr || target == HWND_DESKTOP || !takes_input(*window)) return NULLHANDLE;
    return target;
}

} // namespace

bool resolve_mouse(QMSG &qmsg)
{
    HWND target = mouse_target(qmsg.ptl);
    if (target == NULLHANDLE) return false;
    POINTL local = qmsg.ptl;
    WinMapWindowPoints(HWND_DESKTOP, target, &local, 1);
    qmsg.hwnd = target;
    qmsg.mp1 = MPFROM2SHORT(static_cast<USHORT>(local.x), static_cast<USHORT>(local.y));
    return true;
}

BOOL pm_post_mouse(USHORT msg, POINTL desktopPoint, USHORT kcFlags)
{
    return post_mouse_input(msg, desktopPoint, MPFROM2SHORT(0, kcFlags));
}

bool resolve_key(QMSG &qmsg)
{
    // An open pull-down takes every key, and so does a frame's title bar
    // while the frame is moved or sized from the keyboard; without a focus
    // window, keys go to the active window.
    HWND target = open_pulldown();
    if (target == NULLHANDLE) target = tracking_title_bar();
    if (target == NULLHANDLE) target = WinQueryFocus(HWND_DESKTOP, FALSE);
    if (target == NULLHANDLE) target = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    const Window *window = find_window(target);
    if (window == nullptr || !takes_input(*window)) return false;
    qmsg.hwnd = target;
    return true;
}

BOOL pm_post_key(USHORT kcFlags, USHORT chr, USHORT vkey)
{
    return post_key_input(MPFROMSH2CH(kcFlags, 1, 0), MPFROM2SHORT(chr, vkey));
}
