#include "a11y.h"

#include <poll.h>

#include <chrono>

#include "bus.h"
#include "watch.h"

namespace {

// Reading the bus costs a system call, and a search reads input for every
// file: the bus is read this often at most between waits.
constexpr auto READ_EVERY = std::chrono::milliseconds(4);
// The display's descriptor and the buses'.
constexpr int MOST_FDS = 3;

} // namespace

bool a11y_idle()
{
    a11y_connect();
    const bool asked = a11y_process();
    watch_changes(true);
    return asked;
}

void a11y_serve()
{
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last_read;
    const Clock::time_point now = Clock::now();
    if (now - last_read < READ_EVERY) return;
    last_read = now;
    a11y_process();
    watch_changes(false);
}

void a11y_wait(Display *display, int timeout_ms)
{
    // Any request since the display was last read (the bus's address on
    // the root window, a drawing) may have brought events into Xlib's
    // queue, where waiting on the connection would not see them.
    if (XEventsQueued(display, QueuedAlready) > 0) return;
    pollfd fds[MOST_FDS] = {{ConnectionNumber(display), POLLIN, 0}};
    const int count = 1 + a11y_poll_fds(fds + 1, MOST_FDS - 1);
    poll(fds, static_cast<nfds_t>(count), a11y_wait_ms(timeout_ms));
}

void a11y_close() { a11y_disconnect(); }
