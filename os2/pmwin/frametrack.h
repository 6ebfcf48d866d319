// Moving or sizing a frame from its system menu, as a state of the core
// rather than a loop of its own: while it lasts, the frame's title bar takes
// every key and, holding the capture, the mouse, and everything else goes on
// as before (painting, a search's polling). Each arrow moves the frame, or
// sizes it by the edge it chooses, a character cell at a time; the pointer
// takes it as far as it goes; Enter or a click keeps it there, and Escape
// puts it back where it was. It never leaves the room the driver gives
// frames further than it was, nor becomes smaller than its least size.
#pragma once

#include "driver.h"

// SC_MOVE and SC_SIZE: handed to the driver's window manager where it has
// one that does it, else tracked here.
void frame_track_command(HWND frame, FrameTrack kind);
// The title bar that takes the input while a frame is tracked, or
// NULLHANDLE.
HWND tracking_title_bar();
// The title bar's keys and mouse messages while it tracks; false for any
// other message.
bool frame_track_input(USHORT msg, MPARAM mp1, MPARAM mp2);
// Tracking ends, keeping the frame where it is, when its frame leaves the
// user's hands: minimised or hidden (frame_track_leave), no longer the
// active window (frame_track_follow_active; NULLHANDLE when a message box
// takes over).
void frame_track_leave(HWND frame);
void frame_track_follow_active(HWND active);
