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

// Serves an event of the message protocol: a message sent or posted to one
// of this process's windows, or a reply. False for any other event.
bool remote_event(XEvent &event);

// The driver's entries for the core (driver.h tells what each does).
HWND remote_window_at(POINTL desktopPoint);
MRESULT remote_send(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
BOOL remote_post(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
HWND remote_parent(HWND hwnd);
BOOL remote_process(HWND hwnd, PPID ppid, PTID ptid);
