// Calling window procedures: sending, dispatching and subclassing.
#include "anchor.h"
#include "driver.h"
#include "paint.h"
#include "window.h"

MRESULT WinSendMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // A direct call, so a procedure may send again from inside; the hold
    // keeps the window alive if the procedure destroys it.
    std::shared_ptr<Window> window = hold_window(hwnd);
    if (window != nullptr) return window->proc(hwnd, msg, mp1, mp2);
    // A handle the core does not know may name another process's window.
    const PmDriver *driver = current_driver();
    if (hwnd == NULLHANDLE || driver == nullptr || driver->remote_send == nullptr) return nullptr;
    return driver->remote_send(hwnd, msg, mp1, mp2);
}

MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg)
{
    if (!anchor_is(hab) || pqmsg == nullptr) return nullptr;
    std::shared_ptr<Window> window = hold_window(pqmsg->hwnd);
    if (window == nullptr) return nullptr;
    if (pqmsg->msg != WM_PAINT) return window->proc(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);

    ULONG before = window->validations;
    MRESULT reply = window->proc(pqmsg->hwnd, WM_PAINT, pqmsg->mp1, pqmsg->mp2);
    // A handler that did not paint must not be asked again at once, or a
    // loop that drains the queue would never end.
    if (window->validations == before && find_window(pqmsg->hwnd) != nullptr) mark_valid(*window);
    return reply;
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || pfnwp == nullptr) return nullptr;
    PFNWP old = window->proc;
    window->proc = pfnwp;
    return old;
}
