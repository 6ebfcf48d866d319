// WC_FRAME: a top-level window with a title, an icon, frame controls, and
// minimising, restoring and closing through WM_SYSCOMMAND.
#include "frame.h"

#include <new>

#include "classes.h"
#include "focus.h"
#include "frametrack.h"
#include "sysmenukey.h"
#include "paint.h"

namespace {

// Attaches the Frame state first and makes the controls second, because frame_of, used here and by
// every later message, finds the state through window->control. A TRUE reply to WM_CREATE stops
// the window's creation, so running out of memory and failing to make the controls both end in
// TRUE.
MRESULT create(HWND hwnd, const FRAMECDATA *data)
{
    Window *window = find_window(hwnd);
    try {
        auto frame = std::make_unique<Frame>();
        // Without creation data the flags are 0, which asks for no frame controls.
        frame->create_flags = data != nullptr ? data->flCreateFlags : 0;
        window->control = std::move(frame);
    } catch (const std::bad_alloc &) {
        return MRFROMLONG(TRUE);
    }
    // The local pointer has been moved into the window by now, so the flags are read back through
    // frame_of.
    return make_frame_controls(hwnd, frame_of(hwnd)->create_flags) ? nullptr : MRFROMLONG(TRUE);
}

// The title bar shows the frame's text.
MRESULT set_text(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // The default procedure goes first: the title bar is then given the text the window holds
    // afterwards, not the caller's parameters.
    MRESULT reply = WinDefWindowProc(hwnd, WM_SETWINDOWPARAMS, mp1, mp2);
    const Window *window = find_window(hwnd);
    if (window == nullptr) return reply;
    if (HWND title = WinWindowFromID(hwnd, FID_TITLEBAR)) WinSetWindowText(title, window->text.c_str());
    return reply;
}

// An unknown command is ignored, and the reply is the same null for every command.
MRESULT syscommand(HWND hwnd, USHORT command)
{
    switch (command) {
    case SC_MINIMIZE:
        WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
        break;
    case SC_RESTORE:
        WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
        break;
    case SC_MAXIMIZE:
        WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE);
        break;
    case SC_MOVE:
        frame_track_command(hwnd, FrameTrack::Move);
        break;
    case SC_SIZE:
        frame_track_command(hwnd, FrameTrack::Size);
        break;
    case SC_CLOSE:
        // Closing is only asked for here; what WM_CLOSE does is up to the window procedure that
        // receives it.
        WinSendMsg(hwnd, WM_CLOSE, MPVOID(), MPVOID());
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace

Frame *frame_of(HWND hwnd)
{
    Window *window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::Frame) return nullptr;
    // The kind check above makes this cast valid. The result is still null for a frame whose
    // WM_CREATE has not yet attached its state.
    return static_cast<Frame *>(window->control.get());
}

MRESULT frame_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // Handled before the lookup below, which would find no state yet and pass WM_CREATE to the
    // default procedure.
    if (msg == WM_CREATE) return create(hwnd, static_cast<const FRAMECDATA *>(PVOIDFROMMP(mp1)));
    Frame *frame = frame_of(hwnd);
    if (frame == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_SETWINDOWPARAMS:
        return set_text(hwnd, mp1, mp2);
    case WM_SETICON:
        frame->icon = LONGFROMMP(mp1);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return MRFROMLONG(TRUE);
    case WM_QUERYICON:
        return MRFROMLONG(frame->icon);
    case WM_SYSCOMMAND:
        return syscommand(hwnd, SHORT1FROMMP(mp1));
    case WM_CHAR:
        if (sysmenu_key(hwnd, mp1, mp2)) return MRFROMLONG(TRUE);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SIZE:
        place_frame_controls(hwnd);
        return nullptr;
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
        return frame_press(hwnd, msg, mp1);
    case WM_MOUSEMOVE:
    case WM_BUTTON1UP:
    case WM_BUTTON2UP:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DBLCLK:
        // Double clicks come here and not to frame_press, so they do not begin a new press.
        return frame_track(hwnd, msg);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
