// Windows of other processes: finding the window under a point of the
// desktop, their parents and processes, and messages to and from them.
// Messages travel as X client messages with 32-bit parameters.
#pragma once

#include "xlib.h"

#include "os2def.h"

// Marks an X window that this process made for one of its windows, so that
// other processes on the layer know it answers their messages. A shell is
// the top-level X window that holds a top-level window's own X window.
void remote_mark(XWindow xid, bool shell);

// Before the server is asked which window lies under a point, this
// process's own windows must stand where the core puts them. The shells,
// which place them, set this at start-up, so that the wire needs nothing
// of theirs.
void remote_set_place_own_windows(void (*place_own_windows)());

// A program that does not run on the layer may still take a drag's query
// and drop, through a bridge that speaks its own protocol. The driver sets
// the bridge at start-up; without one such a window answers 0 like any
// other program's off the layer.
struct ForeignDragBridge {
    // Whether the window under the pointer takes drops through the bridge.
    bool (*takes_drops)(XWindow under);
    // The drag's query: non-zero when the target takes the file.
    ULONG (*query)(XWindow under);
    // The drag's drop of the file whose segment farptr names.
    bool (*drop)(XWindow under, ULONG farptr);
    // The window under the pointer now (None: one that is not another
    // program's).
    void (*pointer_over)(XWindow under);
};
void remote_set_drag_bridge(const ForeignDragBridge &bridge);

// Serves an event of the message protocol: a message sent or posted to one
// of this process's windows, or a reply. False for any other event.
bool remote_event(XEvent &event);

// The driver's entries for the core (driver.h tells what each does).
HWND remote_window_at(POINTL desktopPoint);
MRESULT remote_send(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
BOOL remote_post(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
HWND remote_parent(HWND hwnd);
BOOL remote_process(HWND hwnd, PPID ppid, PTID ptid);
