/*
 * Each standard command is tested against the frame's style bits and creation flags, and the
 * answer goes to the system menu as one message per command. No result is kept here, so the menu's
 * items change only when sysmenu_follow_frame runs again after the frame's state has changed.
 */
#include "sysmenustate.h"

#include "frame.h"

namespace {

constexpr USHORT STANDARD_COMMANDS[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};

} // namespace

bool frame_command_applies(const Window &frame, USHORT command)
{
    // May be null; only SC_MINIMIZE reads it, and then does not apply.
    const Frame *state = frame_of(frame.hwnd);
    const bool minimized = (frame.style & WS_MINIMIZED) != 0, maximized = (frame.style & WS_MAXIMIZED) != 0;
    const bool sizable = (frame.style & FS_SIZEBORDER) != 0;
    switch (command) {
    case SC_RESTORE:
        return minimized || maximized;
    case SC_MOVE:
        return !minimized && !maximized;
    case SC_SIZE:
        return sizable && !minimized && !maximized;
    case SC_MINIMIZE:
        return state != nullptr && (state->create_flags & FCF_MINBUTTON) && !minimized;
    case SC_MAXIMIZE:
        return sizable && !maximized;
    default:
        return true;
    }
}

void sysmenu_follow_frame(HWND hwnd)
{
    const Window *frame = find_window(hwnd);
    HWND sysmenu = WinWindowFromID(hwnd, FID_SYSMENU);
    if (frame == nullptr || sysmenu == NULLHANDLE) return;
    for (USHORT command : STANDARD_COMMANDS) {
        const USHORT attr = frame_command_applies(*frame, command) ? 0 : MIA_DISABLED;
        // The mask limits the change to MIA_DISABLED, and attr is its new value, so an item is
        // enabled again as well as disabled.
        WinSendMsg(sysmenu, MM_SETITEMATTR, MPFROM2SHORT(command, TRUE), MPFROM2SHORT(MIA_DISABLED, attr));
    }
}
