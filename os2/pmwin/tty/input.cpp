#include "input.h"

#include "curses_host.h"

#include <cerrno>
#include <chrono>

#include "tty_canvas.h"
#include "terminal_keys.h"
#include "listbox.h"
#include "placement.h"
#include "tty_terminal.h"
#include "title_marks.h"
#include "view.h"

namespace tty {

namespace {

using Clock = std::chrono::steady_clock;

// A second press this soon, on the same cell, is a double-click.
constexpr std::chrono::milliseconds DOUBLE_CLICK{500};
// A busy program polls between every two files; the terminal is asked at
// most this often, which no typist notices.
constexpr std::chrono::milliseconds POLL_SPACING{2};
// Lines scrolled by one turn of the wheel.
constexpr SHORT WHEEL_LINES = 3;

struct Press {
    Clock::time_point when{};
    Cell cell{-1, -1};
    bool was_double = false;
};

Press last_press;
Clock::time_point last_poll{};
// A press on an edge marker panned the view; its release is the marker's too.
bool release_taken = false;

// The frame at the top of the z-order when it is minimised: then every key
// and click restores it.
HWND minimized_on_top()
{
    const Window *desktop = find_window(HWND_DESKTOP);
    if (desktop == nullptr) return NULLHANDLE;
    for (HWND child : desktop->children) {
        const Window *w = find_window(child);
        if (w == nullptr || !(w->style & WS_VISIBLE)) continue;
        return (w->kind == WindowKind::Frame && (w->style & WS_MINIMIZED)) ? child : NULLHANDLE;
    }
    return NULLHANDLE;
}

void restore(HWND frame)
{
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

void key(int code)
{
    if (HWND frame = minimized_on_top()) {
        restore(frame);
        return;
    }
    if (std::optional<TtyKey> press = key_of(code)) pm_post_key(press->flags, press->chr, press->vkey);
}

USHORT shift_flags(mmask_t state)
{
    USHORT flags = 0;
    if (state & BUTTON_SHIFT) flags |= KC_SHIFT;
    if (state & BUTTON_CTRL) flags |= KC_CTRL;
    if (state & BUTTON_ALT) flags |= KC_ALT;
    return flags;
}

void wheel(POINTL point, SHORT lines)
{
    HWND under = WinWindowFromPoint(HWND_DESKTOP, &point, TRUE, FALSE);
    const ListBox *box = listbox_of(under);
    if (box == nullptr) return;
    SHORT top = static_cast<SHORT>(std::max(box->top + lines, 0));
    WinSendMsg(under, LM_SETTOPINDEX, MPFROMSHORT(static_cast<USHORT>(top)), MPVOID());
}

USHORT button1_press(Cell cell)
{
    auto now = Clock::now();
    bool twice = !last_press.was_double && now - last_press.when <= DOUBLE_CLICK && cell.col == last_press.cell.col &&
                 cell.row == last_press.cell.row;
    last_press = Press{now, cell, twice};
    return twice ? WM_BUTTON1DBLCLK : WM_BUTTON1DOWN;
}

// Curses folds a press and its release that come in one read into a click,
// and runs of them into double and triple clicks.
constexpr mmask_t BUTTON1_CLICKS = BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED;
constexpr mmask_t BUTTON2_CLICKS = BUTTON2_CLICKED | BUTTON2_DOUBLE_CLICKED | BUTTON2_TRIPLE_CLICKED | BUTTON3_CLICKED |
                                   BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED;
constexpr mmask_t PRESSES = BUTTON1_PRESSED | BUTTON2_PRESSED | BUTTON3_PRESSED | BUTTON1_CLICKS | BUTTON2_CLICKS;

// A marker takes button 1's press, and the release that follows it.
bool taken_by_edge_mark(Cell screen, mmask_t state)
{
    if ((state & (BUTTON1_PRESSED | BUTTON1_CLICKS)) && edge_mark_pressed(screen)) {
        release_taken = (state & BUTTON1_PRESSED) != 0;
        return true;
    }
    if (release_taken && (state & BUTTON1_RELEASED)) {
        release_taken = false;
        return true;
    }
    return false;
}

int clicks(mmask_t state, mmask_t once, mmask_t twice, mmask_t thrice)
{
    if (state & once) return 1;
    if (state & twice) return 2;
    return (state & thrice) ? 3 : 0;
}

void mouse(const MEVENT &event)
{
    const Cell screen{event.x, event.y};
    const mmask_t state = event.bstate;
    const USHORT flags = shift_flags(state);
    if (HWND frame = minimized_on_top()) {
        if (state & PRESSES) restore(frame);
        return;
    }
    if (taken_by_edge_mark(screen, state)) return;
    // The core's coordinates are the desktop's, wherever the view stands.
    const Cell cell = desktop_cell(screen);
    const POINTL point = click_point(cell);
    if (state & BUTTON4_PRESSED) wheel(point, -WHEEL_LINES);
    if (state & BUTTON5_PRESSED) wheel(point, WHEEL_LINES);
    if (state & BUTTON1_PRESSED) pm_post_mouse(button1_press(cell), point, flags);
    if (state & BUTTON1_RELEASED) pm_post_mouse(WM_BUTTON1UP, point, flags);
    // A folded click goes to the core press by release, as a hand made it:
    // a double click as down, up, double-click, up.
    for (int k = clicks(state, BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED, BUTTON1_TRIPLE_CLICKED); k > 0; --k) {
        pm_post_mouse(button1_press(cell), point, flags);
        pm_post_mouse(WM_BUTTON1UP, point, flags);
    }
    // The platform's button 2 is the right one; the middle one serves as
    // well, since the platform has nothing else for it here.
    if (state & (BUTTON2_PRESSED | BUTTON3_PRESSED)) pm_post_mouse(WM_BUTTON2DOWN, point, flags);
    if (state & (BUTTON2_RELEASED | BUTTON3_RELEASED)) pm_post_mouse(WM_BUTTON2UP, point, flags);
    const int right = clicks(state, BUTTON2_CLICKED | BUTTON3_CLICKED, BUTTON2_DOUBLE_CLICKED | BUTTON3_DOUBLE_CLICKED,
                             BUTTON2_TRIPLE_CLICKED | BUTTON3_TRIPLE_CLICKED);
    for (int k = 0; k < right; ++k) {
        pm_post_mouse(k == 1 ? WM_BUTTON2DBLCLK : WM_BUTTON2DOWN, point, flags);
        pm_post_mouse(WM_BUTTON2UP, point, flags);
    }
    if (state & REPORT_MOUSE_POSITION) pm_post_mouse(WM_MOUSEMOVE, point, flags);
}

void take(int code)
{
    if (code == KEY_RESIZE) {
        follow_terminal_size();
        return;
    }
    if (code == KEY_MOUSE) {
        MEVENT event;
        while (getmouse(&event) == OK)
            mouse(event);
        return;
    }
    key(code);
}

void take_waiting()
{
    nodelay(stdscr, TRUE);
    for (int code = wgetch(stdscr); code != ERR; code = wgetch(stdscr))
        take(code);
}

} // namespace

InputState tty_read_input(InputWait wait)
{
    if (wait == InputWait::Poll) {
        auto now = Clock::now();
        if (now - last_poll >= POLL_SPACING) {
            last_poll = now;
            take_waiting();
        }
        screen_flush(Flush::Paced);
        return InputState::Open;
    }
    screen_flush(Flush::Now);
    nodelay(stdscr, FALSE);
    for (;;) {
        errno = 0;
        int code = wgetch(stdscr);
        if (code != ERR) {
            take(code);
            break;
        }
        // Interrupted by a signal that was not a resize: wait on; anything
        // else means the terminal has gone.
        if (errno != EINTR) return InputState::Ended;
    }
    take_waiting();
    return InputState::Open;
}

} // namespace tty
