/*
 * Turns pointer handles into X cursors and keeps the shells and the pointer grab showing the same
 * one. show_pointer takes a cursor from a cache, filled on first use from a loaded picture or the
 * cursor font, and defines it on the shells' X windows. follow_capture starts or ends the grab
 * with the cursor last shown. The cursors belong to the display connection, so cursors_close must
 * run while it is open.
 */
#include "cursors.h"


#include <map>
#include <vector>

#include "display.h"
#include "pointer.h"
#include "shells.h"

namespace {

std::map<HPOINTER, Cursor> made;
Cursor shown = None;
bool grabbed = false;

unsigned font_shape(SHORT system)
{
    switch (system) {
    case SPTR_TEXT:
        return XC_xterm;
    case SPTR_WAIT:
        return XC_watch;
    case SPTR_MOVE:
        return XC_fleur;
    case SPTR_ILLEGAL:
        return XC_X_cursor;
    case SPTR_FILE:
        return XC_draft_small;
    case SPTR_PROGRAM:
        return XC_hand2;
    default:
        return XC_left_ptr;
    }
}

// A loaded pointer's picture as a two-colour cursor with its mask.
Cursor picture_cursor(const POINTERRES &picture)
{
    const XHost &host = x_host();
    // Rows are padded to whole bytes, as X bitmap data needs: 32 columns take 4 bytes, 33 take 5.
    unsigned stride = (picture.cx + 7u) / 8u;
    std::vector<char> ink(stride * picture.cy), mask(stride * picture.cy);
    for (unsigned row = 0; row < picture.cy; ++row)
        for (unsigned col = 0; col < picture.cx; ++col) {
            char c = picture.rows[row][col];
            // The leftmost pixel is its byte's lowest bit: column 10 is bit 2 of byte 1.
            char bit = static_cast<char>(1u << (col % 8));
            // '.' stays transparent, '#' is black, and any other character is in the mask only,
            // hence white.
            if (c != '.') mask[row * stride + col / 8] |= bit;
            if (c == '#') ink[row * stride + col / 8] |= bit;
        }
    Pixmap source = XCreateBitmapFromData(host.display, host.root, ink.data(), picture.cx, picture.cy);
    Pixmap shape = XCreateBitmapFromData(host.display, host.root, mask.data(), picture.cx, picture.cy);
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    // X counts the hotspot's row from the top, the picture from the bottom: with cy 32, yHotspot 0
    // becomes row 31.
    Cursor cursor = XCreatePixmapCursor(host.display, source, shape, &black, &white, picture.xHotspot,
                                        picture.cy - 1u - picture.yHotspot);
    XFreePixmap(host.display, source);
    XFreePixmap(host.display, shape);
    return cursor;
}

Cursor cursor_of(HPOINTER hptr)
{
    auto found = made.find(hptr);
    if (found != made.end()) return found->second;
    const PointerInfo *info = pm_pointer(hptr);
    if (info == nullptr) return None;
    Cursor cursor = info->picture != nullptr ? picture_cursor(*info->picture)
                                             : XCreateFontCursor(x_display(), font_shape(info->system));
    made.emplace(hptr, cursor);
    return cursor;
}

}  // namespace

void show_pointer(HPOINTER hptr)
{
    Cursor cursor = cursor_of(hptr);
    if (cursor == None || cursor == shown) return;
    shown = cursor;
    Display *display = x_display();
    for (XWindow xwin : shell_xwindows()) XDefineCursor(display, xwin, cursor);
    // An active grab has a cursor of its own. The call replaces the event mask too, so it must
    // repeat follow_capture's.
    if (grabbed)
        XChangeActivePointerGrab(display, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, cursor,
                                 CurrentTime);
    XFlush(display);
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
    for (auto &[hptr, cursor] : made) XFreeCursor(display, cursor);
    made.clear();
    // With the freed cursor forgotten, the next show_pointer defines its cursor afresh.
    shown = None;
    grabbed = false;
}
