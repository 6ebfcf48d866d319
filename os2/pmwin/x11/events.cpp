#include "events.h"

#include <chrono>
#include <cstdlib>
#include <deque>

#include "a11y.h"
#include "display.h"
#include "focus.h"
#include "hittest.h"
#include "frame.h"
#include "key_to_wm_char.h"
#include "listbox.h"
#include "menu.h"
#include "remote.h"
#include "shells.h"
#include "wm_hints.h"
#include "wm_tracking.h"
#include "xclipboard.h"
#include "xdnd_bridge.h"

namespace {

// Two presses of one button this close in time and place are a double-click.
constexpr Time DOUBLE_CLICK_MS = 500;
constexpr int DOUBLE_CLICK_PIXELS = 4;
// Lines scrolled by one turn of the wheel.
constexpr SHORT WHEEL_LINES = 3;

struct Press {
    unsigned button = 0;
    Time time = 0;
    int x = 0, y = 0;
    bool was_double = false;
};

Press last_press;
// Input that came while the window manager was asked to move or size a
// frame: it belongs to that move or size (wm_tracking.h).
std::deque<XEvent> held;

// A pointer event's place on the desktop. The event also tells where its
// shell lies on the root, which the core's frame must follow before the
// point is looked up in it.
template <typename PointerEvent> POINTL desktop_point(const PointerEvent &event)
{
    if (Shell *shell = shell_by_xwin(event.window))
        shell_pointed(*shell, event.x_root - event.x, event.y_root - event.y);
    return desktop_from_root(event.x_root, event.y_root);
}

// The platform's second button is X's third (the right one); X's middle
// button has no use here.
USHORT down_message(unsigned button, bool twice)
{
    if (button == Button1) return twice ? WM_BUTTON1DBLCLK : WM_BUTTON1DOWN;
    return twice ? WM_BUTTON2DBLCLK : WM_BUTTON2DOWN;
}

USHORT up_message(unsigned button) { return button == Button1 ? WM_BUTTON1UP : WM_BUTTON2UP; }

bool is_platform_button(unsigned button) { return button == Button1 || button == Button3; }

bool is_double(const XButtonEvent &event)
{
    bool twice = !last_press.was_double && event.button == last_press.button &&
                 event.time - last_press.time <= DOUBLE_CLICK_MS &&
                 std::abs(event.x_root - last_press.x) <= DOUBLE_CLICK_PIXELS &&
                 std::abs(event.y_root - last_press.y) <= DOUBLE_CLICK_PIXELS;
    last_press = Press{event.button, event.time, event.x_root, event.y_root, twice};
    return twice;
}

void wheel(POINTL point, SHORT lines)
{
    HWND under = own_window_at(point);
    const ListBox *box = listbox_of(under);
    if (box == nullptr) return;
    SHORT top = static_cast<SHORT>(std::max(box->top + lines, 0));
    WinSendMsg(under, LM_SETTOPINDEX, MPFROMSHORT(static_cast<USHORT>(top)), MPVOID());
}

bool is_minimized_here(const Shell &shell)
{
    const Window *window = find_window(shell.hwnd);
    return window != nullptr && (window->style & WS_MINIMIZED) && !window_manager_runs();
}

// The keyboard comes to the shell the user works in.
void take_focus(const Shell &shell, Time time)
{
    const Window *window = find_window(shell.hwnd);
    if (window == nullptr || window->kind == WindowKind::Menu) return;
    XSetInputFocus(x_display(), shell.xwin, RevertToParent, time);
}

void button_press(XButtonEvent &event)
{
    Shell *shell = shell_by_xwin(event.window);
    if (shell != nullptr && is_minimized_here(*shell)) {
        WinSetWindowPos(shell->hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
        return;
    }
    if (shell != nullptr) take_focus(*shell, event.time);
    POINTL at = desktop_point(event);
    if (event.button == Button4 || event.button == Button5) {
        wheel(at, event.button == Button4 ? -WHEEL_LINES : WHEEL_LINES);
        return;
    }
    if (!is_platform_button(event.button)) return;
    pm_post_mouse(down_message(event.button, is_double(event)), at, shift_flags(event.state));
}

void button_release(const XButtonEvent &event)
{
    if (!is_platform_button(event.button)) return;
    pm_post_mouse(up_message(event.button), desktop_point(event), shift_flags(event.state));
}

// Only the newest of the moves waiting counts.
void motion(XEvent &event)
{
    while (XCheckTypedEvent(x_display(), MotionNotify, &event)) {
    }
    const XMotionEvent &m = event.xmotion;
    pm_post_mouse(WM_MOUSEMOVE, desktop_point(m), shift_flags(m.state));
}

void key_press(XKeyEvent &event)
{
    if (std::optional<KeyStroke> key = key_of(event)) pm_post_key(key->flags, key->chr, key->vkey);
}

void deliver(XEvent &event)
{
    if (handle_non_input(event)) return;
    if (wm_tracking_awaited()) {
        // Of the moves that wait, only the newest counts.
        if (event.type == MotionNotify && !held.empty() && held.back().type == MotionNotify)
            held.back() = event;
        else
            held.push_back(event);
        return;
    }
    switch (event.type) {
    case ButtonPress:
        button_press(event.xbutton);
        break;
    case ButtonRelease:
        button_release(event.xbutton);
        break;
    case MotionNotify:
        motion(event);
        break;
    case KeyPress:
        key_press(event.xkey);
        break;
    default:
        break;
    }
}

void client_message(XClientMessageEvent &event)
{
    if (is_close_request(event)) {
        if (Shell *shell = shell_by_xwin(event.window)) WinPostMsg(shell->hwnd, WM_CLOSE, MPVOID(), MPVOID());
        return;
    }
    auto &any = reinterpret_cast<XEvent &>(event);
    if (!xdnd_event(any)) remote_event(any);
}

// The window manager gave the keyboard to a shell: its frame becomes the
// active window, unless the focus already lies inside it.
void focus_in(const XFocusChangeEvent &event)
{
    if (event.mode != NotifyNormal || event.detail == NotifyPointer) return;
    Shell *shell = shell_by_xwin(event.window);
    if (shell == nullptr) return;
    if (!is_descendant(WinQueryFocus(HWND_DESKTOP, FALSE), shell->hwnd)) WinSetActiveWindow(HWND_DESKTOP, shell->hwnd);
}

// The keyboard went to a window outside the shell: the frame is no longer
// the one the user works in, and its pull-down closes.
void focus_out(const XFocusChangeEvent &event)
{
    if (event.mode == NotifyGrab) wm_tracking_grabbed(event.window);
    if (event.mode != NotifyNormal || event.detail == NotifyInferior || event.detail == NotifyPointer) return;
    if (Shell *shell = shell_by_xwin(event.window)) pulldowns_leave(shell->hwnd);
}

} // namespace

bool handle_non_input(XEvent &event)
{
    switch (event.type) {
    case Expose:
        if (Shell *shell = shell_by_xwin(event.xexpose.window)) shell_exposed(*shell, event.xexpose);
        return true;
    case ConfigureNotify:
        if (Shell *shell = shell_by_xwin(event.xconfigure.window)) shell_configured(*shell, event.xconfigure);
        return true;
    case ReparentNotify:
        if (Shell *shell = shell_by_xwin(event.xreparent.window)) shell_reparented(*shell, event.xreparent);
        return true;
    case MapNotify:
    case UnmapNotify:
        if (Shell *shell = shell_by_xwin(event.xany.window)) shell_mapped(*shell, event.type == MapNotify);
        return true;
    case FocusIn:
        focus_in(event.xfocus);
        return true;
    case FocusOut:
        focus_out(event.xfocus);
        return true;
    case ClientMessage:
        client_message(event.xclient);
        return true;
    case SelectionRequest:
    case SelectionClear:
    case SelectionNotify:
        // The drag's selection is the bridge's; the rest is the clipboard's.
        if (!xdnd_event(event)) clipboard_event(event);
        return true;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case KeyPress:
        return false;
    default:
        // Property changes and the rest need nothing.
        return true;
    }
}

namespace {

// Whether events wait. Reading the connection costs a system call, and a
// search polls for every file, so between two reads only the events
// already read count.
bool events_waiting(InputWait wait)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto READ_EVERY = std::chrono::milliseconds(4);
    static Clock::time_point last_read;
    Clock::time_point now = Clock::now();
    if (wait == InputWait::Poll && now - last_read < READ_EVERY) return XEventsQueued(x_display(), QueuedAlready) > 0;
    last_read = now;
    return XPending(x_display()) > 0;
}

} // namespace

namespace {

// Once the window manager has answered, or the wait for it is over, the
// input that waited is dropped or goes on in order.
void deliver_held()
{
    switch (wm_tracking_settle()) {
    case HeldInput::Waits:
        return;
    case HeldInput::Dropped:
        held.clear();
        return;
    case HeldInput::GoesOn:
        while (!wm_tracking_awaited() && !held.empty()) {
            XEvent event = held.front();
            held.pop_front();
            deliver(event);
        }
        return;
    }
}

} // namespace

InputState x11_read_input(InputWait wait)
{
    Display *display = x_display();
    if (wait == InputWait::Block) {
        xdnd_idle();
        shells_flush(true);
        if (!a11y_idle() && XPending(display) == 0) a11y_wait(display, wm_tracking_wait_ms());
    }
    while (events_waiting(wait)) {
        XEvent event;
        XNextEvent(display, &event);
        deliver(event);
    }
    deliver_held();
    a11y_serve();
    shells_flush(false);
    return InputState::Open;
}
