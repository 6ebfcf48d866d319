// Programs on the layer that did not answer a send in time. While one stays
// hung, further sends to any of its windows answer 0 at once, so that a
// program that hangs cannot make every send to it wait the deadline again
// (a drag queries the window under the pointer on every move). A program is
// hung per process, as it serves all its windows on one thread; it shows
// life again when a late reply to one of the sends that it missed arrives.
#pragma once

#include "os2def.h"

bool is_hung(PID pid);
// The send with this serial to that process got no reply in time.
void note_unanswered(PID pid, ULONG serial);
// A reply came that no send awaited any more: if it is a late one of a
// hung process, that process answers again.
void late_reply_arrived(ULONG serial);
