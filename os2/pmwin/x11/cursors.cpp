/*
 * Keeps one X cursor per pointer handle and sets the current one on the shells' X windows.
 * cursor_of makes a cursor on first use and later takes it from made, while shown carries the
 * current one to new shells and to pointer grabs. cursors_close frees the cursors through the
 * display, so it must run while that is still open.
 */
#include "cursors.h"

#include <map>

#include "display.h"
#include "pictures.h"
#include "pmwin.h"
#include "pointer.h"
#include "shells.h"
#include "system_cursors.h"

namespace {

std::map<HPOINTER, Cursor> made;
Cursor shown = None;
bool grabbed = false;

Cursor cursor_of(HPOINTER hptr)
{
    auto found = made.find(hptr);
    if (found != made.end()) return found->second;
    const PointerInfo *info = pm_pointer(hptr);
    if (info == nullptr) return None;
    Cursor cursor = info->picture != nullptr ? make_picture_cursor(*info->picture) : make_system_cursor(info->system);
    made.emplace(hptr, cursor);
    return cursor;
}

} // namespace

void show_pointer(HPOINTER hptr)
{
    Cursor cursor = cursor_of(hptr);
    // A handle without a cursor leaves the current shape, and the same cursor again costs no
    // request.
    if (cursor == None || cursor == shown) return;
    shown = cursor;
    Display *display = x_display();
    for (XWindow xwin : shell_xwindows())
        XDefineCursor(display, xwin, cursor);
    // During an active grab the pointer has the grab's own cursor, not the windows', so the grab
    // must be changed too.
    if (grabbed)
        XChangeActivePointerGrab(display, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, cursor, CurrentTime);
    XFlush(display);
}

void dress_with_pointer(unsigned long xwin)
{
    if (shown == None) shown = cursor_of(WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    if (shown != None) XDefineCursor(x_display(), xwin, shown);
}

void follow_capture(HWND hwnd)
{
    Display *display = x_display();
    Shell *shell = hwnd != NULLHANDLE ? shell_holding(hwnd) : nullptr;
    if (shell == nullptr) {
        if (grabbed) XUngrabPointer(display, CurrentTime);
        grabbed = false;
        return;
    }
    // Events over the program's own windows still come as they are; the
    // rest come to the shell, and the core sends them to the capture.
    grabbed = XGrabPointer(display, shell->xwin, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                           GrabModeAsync, GrabModeAsync, None, shown, CurrentTime) == GrabSuccess;
}

void cursors_close()
{
    Display *display = x_display();
    for (auto &[hptr, cursor] : made)
        XFreeCursor(display, cursor);
    made.clear();
    shown = None;
    grabbed = false;
}
