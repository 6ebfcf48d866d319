// The message queue of the program's one thread: posted messages in order,
// then WM_PAINT for invalid windows when nothing else is waiting.
#include "queue.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <new>

#include "anchor.h"
#include "driver.h"
#include "paint.h"
#include "window.h"

namespace {

// Input finds its window when it is taken, so that what the messages before
// it did already counts: a capture they set for the mouse, a focus they
// moved for the keys (type-ahead across a Tab lands in the next field).
enum class Target { Fixed, Mouse, Keys };

struct Posted {
    QMSG qmsg;
    Target target = Target::Fixed;
};

std::deque<Posted> posted;
// Where the pointer was at the last input, as every message records it.
POINTL pointer{0, 0};
// Where it was when the message last taken off the queue was made.
POINTL taken_at{0, 0};

enum class Take { Look, Remove };

ULONG now_ms()
{
    using namespace std::chrono;
    return static_cast<ULONG>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// 0, 0 takes every message; a first above the last takes all but those
// between them.
bool in_range(USHORT msg, USHORT first, USHORT last)
{
    if (first == 0 && last == 0) return true;
    if (first <= last) return msg >= first && msg <= last;
    return msg >= first || msg <= last;
}

// A window filter takes the window's messages and its descendants'.
bool for_filter(HWND hwnd, HWND hwndFilter)
{
    return hwndFilter == NULLHANDLE || (hwnd != NULLHANDLE && is_descendant(hwnd, hwndFilter));
}

bool resolve(Target target, QMSG &qmsg)
{
    switch (target) {
    case Target::Mouse:
        return resolve_mouse(qmsg);
    case Target::Keys:
        return resolve_key(qmsg);
    default:
        return true;
    }
}

bool next_message(QMSG &qmsg, HWND hwndFilter, USHORT first, USHORT last, Take take)
{
    for (auto it = posted.begin(); it != posted.end();) {
        QMSG candidate = it->qmsg;
        // Input for no window that takes it is nobody's.
        if (!resolve(it->target, candidate)) {
            it = posted.erase(it);
            continue;
        }
        if (!in_range(candidate.msg, first, last) || !for_filter(candidate.hwnd, hwndFilter)) {
            ++it;
            continue;
        }
        qmsg = candidate;
        if (take == Take::Remove) {
            taken_at = qmsg.ptl;
            posted.erase(it);
        }
        return true;
    }
    if (!in_range(WM_PAINT, first, last)) return false;
    HWND hwnd = next_window_to_paint(hwndFilter);
    if (hwnd == NULLHANDLE) return false;
    qmsg = QMSG{hwnd, WM_PAINT, MPVOID(), MPVOID(), now_ms(), pointer};
    // Taken once: it stays invalid until painted, but is not offered again
    // unless it is invalidated anew.
    if (take == Take::Remove) find_window(hwnd)->paint_taken = true;
    return true;
}

BOOL post(const QMSG &qmsg, Target target = Target::Fixed)
{
    if (!queue_exists()) return FALSE;
    if (qmsg.hwnd != NULLHANDLE && find_window(qmsg.hwnd) == nullptr) return FALSE;
    try {
        posted.push_back(Posted{qmsg, target});
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    return TRUE;
}

} // namespace

void queue_forget_window(HWND hwnd)
{
    std::erase_if(posted, [hwnd](const Posted &p) { return p.qmsg.hwnd == hwnd; });
}

POINTL queue_pointer() { return pointer; }

POINTL message_point() { return taken_at; }

BOOL WinQueryMsgPos(HAB hab, PPOINTL pptl)
{
    if (!anchor_is(hab) || pptl == nullptr) return FALSE;
    *pptl = taken_at;
    return TRUE;
}

void queue_clear() { posted.clear(); }

BOOL WinPostMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // A handle the core does not know may name another process's window.
    if (hwnd != NULLHANDLE && find_window(hwnd) == nullptr) {
        const PmDriver *driver = current_driver();
        if (driver == nullptr || driver->remote_post == nullptr) return FALSE;
        return driver->remote_post(hwnd, msg, mp1, mp2);
    }
    return post(QMSG{hwnd, msg, mp1, mp2, now_ms(), pointer});
}

BOOL pm_post_input(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2, POINTL ptl)
{
    pointer = ptl;
    return post(QMSG{hwnd, msg, mp1, mp2, now_ms(), ptl});
}

BOOL post_mouse_input(USHORT msg, POINTL desktopPoint, MPARAM mp2)
{
    pointer = desktopPoint;
    return post(QMSG{NULLHANDLE, msg, MPVOID(), mp2, now_ms(), desktopPoint}, Target::Mouse);
}

BOOL post_key_input(MPARAM mp1, MPARAM mp2)
{
    return post(QMSG{NULLHANDLE, WM_CHAR, mp1, mp2, now_ms(), pointer}, Target::Keys);
}

BOOL post_ahead_of_input(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (!queue_exists() || find_window(hwnd) == nullptr) return FALSE;
    auto input = std::find_if(posted.begin(), posted.end(), [](const Posted &p) { return p.target != Target::Fixed; });
    try {
        posted.insert(input, Posted{QMSG{hwnd, msg, mp1, mp2, now_ms(), pointer}, Target::Fixed});
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    return TRUE;
}

BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, USHORT msgFilterFirst, USHORT msgFilterLast, USHORT fs)
{
    if (!anchor_is(hab) || !queue_exists() || pqmsg == nullptr) return FALSE;
    // Input comes before paints.
    current_driver()->read_input(InputWait::Poll);
    Take take = (fs & PM_REMOVE) ? Take::Remove : Take::Look;
    return next_message(*pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, take) ? TRUE : FALSE;
}

BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, USHORT msgFilterFirst, USHORT msgFilterLast)
{
    if (pqmsg == nullptr) return FALSE;
    auto take = [&] { return next_message(*pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, Take::Remove); };
    // Without a queue, or once the driver's input has ended with nothing
    // left to take, nothing can ever come: answer WM_QUIT rather than wait
    // forever.
    auto quit = [&] {
        *pqmsg = QMSG{NULLHANDLE, WM_QUIT, MPVOID(), MPVOID(), now_ms(), pointer};
        return FALSE;
    };
    if (!anchor_is(hab) || !queue_exists()) return quit();
    const PmDriver *driver = current_driver();
    driver->read_input(InputWait::Poll);
    while (!take())
        if (driver->read_input(InputWait::Block) == InputState::Ended && !take()) return quit();
    return pqmsg->msg != WM_QUIT;
}
