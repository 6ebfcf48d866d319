// The message queue as the rest of the core uses it.
#pragma once

#include "pmwin.h"

void queue_forget_window(HWND hwnd);
void queue_clear();
// Where the pointer was at the last input.
POINTL queue_pointer();
// Where the pointer was when the message last taken off the queue was made.
POINTL message_point();
// Mouse input at a point of the desktop, queued for the window that will
// be under the pointer or hold the capture when the message is taken.
BOOL post_mouse_input(USHORT msg, POINTL desktopPoint, MPARAM mp2);
// Gives such a message its window and its point in that window's
// coordinates; false when no window takes it.
bool resolve_mouse(QMSG &qmsg);
// A key, queued for the window that will have the focus when it is taken.
BOOL post_key_input(MPARAM mp1, MPARAM mp2);
// Posts a message ahead of the keys and mouse input waiting in the queue:
// what a key or a click chose (a menu's command) happens before the input
// that came after it, which may be that command's (Move's arrows).
BOOL post_ahead_of_input(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
// Gives such a message its window; false when no window takes it.
bool resolve_key(QMSG &qmsg);
