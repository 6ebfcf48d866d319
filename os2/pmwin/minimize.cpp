// Minimising and restoring a frame. It keeps its place and size; a driver
// shows a minimised frame as its icon. Restoring a frame that is not
// minimised takes it back from maximised.
#include "frame.h"
#include "frametrack.h"
#include "maximize.h"
#include "menu.h"
#include "paint.h"
#include "sysmenustate.h"
#include "visibility.h"

void frame_minimize(HWND hwnd)
{
    Window *window = find_window(hwnd);
    Frame *frame = frame_of(hwnd);
    if (frame == nullptr) {
        if (window != nullptr) window->style |= WS_MINIMIZED;
        return;
    }
    if (window->style & WS_MINIMIZED) return;
    pulldowns_leave(hwnd);
    frame_track_leave(hwnd);
    window->style |= WS_MINIMIZED;
    sysmenu_follow_frame(hwnd);
    frame->hidden_by_minimize.clear();
    for (HWND child : std::vector<HWND>(window->children)) {
        const Window *c = find_window(child);
        if (c == nullptr || !(c->style & WS_VISIBLE)) continue;
        frame->hidden_by_minimize.push_back(child);
        set_visible(child, false);
    }
    // Hidden controls cannot keep the keyboard; the icon holds it.
    HWND focus = WinQueryFocus(HWND_DESKTOP, FALSE);
    if (focus != hwnd && is_descendant(focus, hwnd)) WinSetFocus(HWND_DESKTOP, hwnd);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    tell_driver_moved(hwnd);
}

void frame_restore(HWND hwnd)
{
    Window *window = find_window(hwnd);
    Frame *frame = frame_of(hwnd);
    if (window == nullptr) return;
    if (!(window->style & WS_MINIMIZED)) {
        frame_unmaximize(hwnd);
        return;
    }
    window->style &= ~WS_MINIMIZED;
    if (frame == nullptr) return;
    sysmenu_follow_frame(hwnd);
    for (HWND child : std::vector<HWND>(frame->hidden_by_minimize))
        if (find_window(child) != nullptr) set_visible(child, true);
    frame->hidden_by_minimize.clear();
    WinInvalidateRect(hwnd, nullptr, FALSE);
    tell_driver_moved(hwnd);
    // The control that had the focus before gets it back.
    if (WinQueryFocus(HWND_DESKTOP, FALSE) == hwnd && find_window(frame->last_focus) != nullptr &&
        is_descendant(frame->last_focus, hwnd))
        WinSetFocus(HWND_DESKTOP, frame->last_focus);
}
