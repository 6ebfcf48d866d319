/*
 * Opens its own connection to the X server, asks XFixes for cursor notifications on the root
 * window and turns them into a list of shapes. Events wait in Xlib's queue until a call drains
 * them; each one prompts a fresh read of the cursor, and its serial, compared with the last one
 * taken, decides whether the list grows.
 */
#include "cursor_watch.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include "await.h"

CursorWatch::CursorWatch(const std::string &display)
{
    if (display.empty()) return;
    display_ = XOpenDisplay(display.c_str());
    int error_base = 0;
    if (display_ == nullptr || !XFixesQueryExtension(display_, &first_event_, &error_base)) return;
    XFixesSelectCursorInput(display_, DefaultRootWindow(display_), XFixesDisplayCursorNotifyMask);
    XSync(display_, False);
    // Read only after the selection has reached the server, so no change falls between the two;
    // one that comes just before this read leaves an event with the same serial, which is then
    // skipped.
    last_ = now().serial;
    watching_ = true;
}

CursorWatch::~CursorWatch()
{
    if (display_ != nullptr) XCloseDisplay(display_);
}

PointerShape CursorWatch::now() const
{
    PointerShape shape;
    XFixesCursorImage *image = XFixesGetCursorImage(display_);
    if (image == nullptr) return shape;
    shape.serial = image->cursor_serial;
    shape.cx = image->width;
    shape.cy = image->height;
    shape.x_hot = image->xhot;
    shape.y_hot = image->yhot;
    // Xlib hands the 32-bit pixels in longs.
    for (size_t k = 0; k < static_cast<size_t>(image->width) * image->height; ++k)
        shape.pixels.push_back(static_cast<std::uint32_t>(image->pixels[k]));
    XFree(image);
    return shape;
}

void CursorWatch::take_events()
{
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != first_event_ + XFixesCursorNotify) continue;
        // Read at once: the shape the event tells of, unless it has changed
        // again since, which the next event tells.
        PointerShape shape = now();
        // If serial 7 gives way to 8 and then 9 before the first event is read, both reads give 9:
        // one entry is added, and 8 is not recorded.
        if (shape.serial == last_) continue;
        last_ = shape.serial;
        changes_.push_back(std::move(shape));
    }
}

void CursorWatch::restart()
{
    // Brings in the events the server has already sent, so they are dropped here and not counted
    // after the restart.
    XSync(display_, False);
    take_events();
    changes_.clear();
}

const std::vector<PointerShape> &CursorWatch::changes()
{
    take_events();
    return changes_;
}

bool CursorWatch::await_changes(size_t count)
{
    if (await([&] { return changes().size() >= count; })) return true;
    ADD_FAILURE() << "the pointer changed " << changes_.size() << " times, not " << count;
    return false;
}
