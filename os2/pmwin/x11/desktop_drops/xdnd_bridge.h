// The bridge to desktop drops: to a program that does not run on the layer
// but takes drops of the desktop's protocol (Xdnd), the drag-and-drop query
// becomes that protocol's enter and position, and the drop its drop, with
// the file offered as text/uri-list and text/plain. This process stands in
// for the receiver, so a drop's segment is given to this very process.
#pragma once

#include "xlib.h"

#include "os2def.h"

// Whether the window under the pointer, made by a program that does not
// run on the layer, lies in a window that takes desktop drops.
bool xdnd_takes_drops(XWindow under);
// The query: non-zero when the target takes the file. Waits for its answer
// until the send deadline; a target that missed it answers 0 at once until
// it answers again.
ULONG xdnd_query(XWindow under);
// The drop of the file whose segment farptr names; false when the target
// did not take the file at the last query, or the segment names no file.
// The segment is freed either way, if the window takes drops at all. Does not wait: the target fetches the
// file while the driver serves its events.
bool xdnd_drop(XWindow under, ULONG farptr);

// The window under the pointer now (None: one that is not another
// program's): a target left behind is told so.
void xdnd_pointer_over(XWindow under);
// The mouse capture was taken or released.
void xdnd_capture_changed(bool held);
// The driver is about to wait for input: a drag that ended without a drop
// leaves its target; a drop that was never finished is forgotten when its
// deadline has passed.
void xdnd_idle();
// Serves the protocol's answers and the target's requests for the file;
// false for any other event.
bool xdnd_event(XEvent &event);
// The connection closes.
void xdnd_close();
