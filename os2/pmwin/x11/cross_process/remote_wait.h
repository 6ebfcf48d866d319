// A send to another process waits for its reply, and meanwhile this
// process still answers: sends to its windows are served (so a send may
// come back to the sender) and posts are queued.
#pragma once

#include <chrono>
#include <optional>

#include "xlib.h"

#include "os2def.h"

// Where replies to this process's sends come to: an input-only window of
// its own, made when the connection first needs it.
XWindow reply_window();
// A serial that no send of this process awaits.
ULONG fresh_serial();
// How long a send waits for its answer: PMWIN_SEND_TIMEOUT_MS, 3 seconds
// without it.
std::chrono::milliseconds send_timeout();
// Waits for the reply to the send with this serial until the deadline
// (PMWIN_SEND_TIMEOUT_MS, 3 seconds without it); nullopt when none came.
// Other events stay queued, in order, for the driver's loop.
std::optional<ULONG> await_reply(ULONG serial);
// A reply came in: the send that awaits it takes it (true); a late or
// stray one is dropped (false).
bool reply_arrived(ULONG serial, ULONG result);
