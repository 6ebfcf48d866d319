/*
 * Opens its own connection to the X server, asks XKEYBOARD for bell events and counts them
 * whenever rung() is called.
 */
#include "bell_watch.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

BellWatch::BellWatch(const std::string &display)
{
    if (display.empty()) return;
    int major = XkbMajorVersion, minor = XkbMinorVersion, error_base = 0;
    display_ = XkbOpenDisplay(display.c_str(), &first_event_, &error_base, &major, &minor, nullptr);
    if (display_ == nullptr) return;
    listening_ = XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display_, False);
}

BellWatch::~BellWatch()
{
    if (display_ != nullptr) XCloseDisplay(display_);
}

int BellWatch::rung()
{
    // Needs an open display. The round trip brings in events the server has already sent, so
    // XPending sees them.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // All XKB events share one event type; the subtype singles out the bell.
        if (event.type == first_event_ && reinterpret_cast<XkbAnyEvent &>(event).xkb_type == XkbBellNotify) ++rung_;
    }
    return rung_;
}
