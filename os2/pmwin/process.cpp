// The process and thread that own a window.
#include <unistd.h>

#include "anchor.h"
#include "driver.h"
#include "window.h"

BOOL WinQueryWindowProcess(HWND hwnd, PPID ppid, PTID ptid)
{
    if (find_window(hwnd) != nullptr) {
        // The program runs its windows on one thread.
        if (ppid != nullptr) *ppid = static_cast<PID>(getpid());
        if (ptid != nullptr) *ptid = 1;
        return TRUE;
    }
    const PmDriver *driver = current_driver();
    if (hwnd == NULLHANDLE || driver == nullptr || driver->remote_process == nullptr) return FALSE;
    return driver->remote_process(hwnd, ppid, ptid);
}
