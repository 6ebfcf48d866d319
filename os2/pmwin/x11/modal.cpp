#include "modal.h"

#include "a11y.h"
#include "display.h"
#include "events.h"
#include "shells.h"

namespace {

bool belongs_to(const XEvent &event, XWindow xwin)
{
    if (event.xany.window == xwin) return true;
    // Pointer events inside it may name one of its own children.
    if (event.type == ButtonPress || event.type == ButtonRelease || event.type == MotionNotify)
        return event.xbutton.subwindow == xwin;
    return false;
}

} // namespace

void run_modal(XWindow xwin, const std::function<bool(XEvent &)> &handle, const std::function<bool()> &answered)
{
    Display *display = x_display();
    for (;;) {
        shells_flush(false);
        a11y_serve();
        if (answered()) return;
        if (XPending(display) == 0) {
            // What the frame skipped goes out before the wait: a pull-down
            // that closed for the box leaves no stale picture behind it.
            shells_flush(true);
            if (a11y_idle()) continue;
            a11y_wait(display, -1);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (belongs_to(event, xwin)) {
            if (!handle(event)) return;
            continue;
        }
        // The other windows still show and still answer other processes;
        // their input waits for no one and is dropped.
        handle_non_input(event);
    }
}
