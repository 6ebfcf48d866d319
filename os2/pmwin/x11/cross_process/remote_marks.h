// What other processes on the layer read from an X window: that a process
// on the layer made it, which one, and whether it is a shell.
#pragma once

#include "xlib.h"

#include "os2def.h"

enum class MarkKind {
    Gone,    // the window no longer exists
    Foreign, // made by a program that does not run on the layer
    Window,  // a core window's own X window
    Shell,   // the X window that holds a top-level window
};

struct Mark {
    MarkKind kind = MarkKind::Gone;
    PID pid = 0;
};

inline bool on_layer(const Mark &mark) { return mark.kind == MarkKind::Window || mark.kind == MarkKind::Shell; }

// One round trip.
Mark read_mark(XWindow xid);
