// The X11 driver's table: each entry hands over to the part of the driver
// that does the work.
#include "x11.h"

#include "a11y.h"
#include "colours.h"
#include "cursors.h"
#include "display.h"
#include "events.h"
#include "fonts.h"
#include "icon.h"
#include "kept_output.h"
#include "message_box_window.h"
#include "paint_list.h"
#include "paint_window.h"
#include "pixel_canvas.h"
#include "pointer.h"
#include "remote.h"
#include "shells.h"
#include "wm_tracking.h"
#include "xclipboard.h"
#include "xdnd_bridge.h"
#include "xwindows.h"

namespace {

// Opens the display before the fonts and colours. A step that fails closes what was opened before
// it, in reverse, so a false return leaves none of these open. The steps after the colours report
// no failure.
bool open()
{
    if (!x_host_open()) return false;
    if (!fonts_open()) {
        x_host_close();
        return false;
    }
    if (!colours_open()) {
        fonts_close();
        x_host_close();
        return false;
    }
    xwindows_open();
    remote_set_drag_bridge({xdnd_takes_drops, xdnd_query, xdnd_drop, xdnd_pointer_over});
    os2_windows_on_display = true;
    shells_open();
    return true;
}

// Runs broadly opposite to open: the shells go before the colours and fonts, and the display
// connection is closed last, after every part that may still hold something on it.
void close()
{
    os2_windows_on_display = false;
    a11y_close();
    shells_close();
    cursors_close();
    clipboard_close();
    xdnd_close();
    xwindows_close();
    icons_close();
    colours_close();
    fonts_close();
    x_host_close();
}

void window_destroyed(HWND hwnd) { shell_destroy(hwnd); }

// The paint that follows draws it.
void window_invalid(HWND) {}

// Only notes the window and leaves the presentation space unused; the drawing comes later, from
// draw_pending or a flush.
void paint(HWND hwnd, HPS) { note_painted(hwnd); }

USHORT message_box(HWND, HWND hwndOwner, PCSZ text, PCSZ caption, USHORT, USHORT style)
{
    // Forced, so that paints still noted are on the screen before the box opens, whatever the
    // frame pace.
    shells_flush(true);
    return x11_message_box(hwndOwner, text, caption, style);
}

CharCell char_cell() { return dialog_cell(); }

void draw_pointer(HWND hwnd, LONG x, LONG y, HPOINTER hptr)
{
    const PointerInfo *info = pm_pointer(hptr);
    Shell *shell = shell_holding(hwnd);
    // An unknown pointer, one without a picture, or a window in no shell draws nothing.
    if (info == nullptr || info->picture == nullptr || shell == nullptr) return;
    // What was painted before lies under the picture.
    draw_pending();
    paint_pointer(hwnd, x, y, hptr);
    POINTL at = origin_in_shell(hwnd);
    LONG cx = info->picture->cx, cy = info->picture->cy;
    // The core counts y upwards from the bottom edge, X downwards from the top. In a shell 200
    // high, a picture 32 high at y 10 of a window whose origin is at 50 has its top at 200 - 60 -
    // 32 = 108.
    shell_damage(*shell, at.x + x, shell->cy - (at.y + y) - cy, cx, cy);
}

// The whole root window: the screen.
RECTL frame_room(HWND)
{
    const XHost &host = x_host();
    return RECTL{0, 0, host.root_cx, host.root_cy};
}

// Both the pointer capture and the drag code must hear of a change; a null handle tells the latter
// that no window holds the capture.
void capture_changed(HWND hwnd)
{
    follow_capture(hwnd);
    xdnd_capture_changed(hwnd != NULLHANDLE);
}

// Measures exactly length bytes, so the text need not end in a zero.
LONG text_cx(HWND, PCSZ text, ULONG length) { return text_width(dialog_font(), std::string_view(text, length)); }

void alarm(USHORT)
{
    // Zero percent rings at the keyboard's base volume. The flush sends the request now, as Xlib
    // would otherwise keep it in its buffer.
    XBell(x_display(), 0);
    XFlush(x_display());
}

} // namespace

const PmDriver x11_driver = {
    .open = open,
    .close = close,
    .window_created = shell_create,
    .window_destroyed = window_destroyed,
    .window_shown = shell_show,
    .window_invalid = window_invalid,
    .paint = paint,
    .read_input = x11_read_input,
    .message_box = message_box,
    .char_cell = char_cell,
    .draw_pointer = draw_pointer,
    .set_pointer = show_pointer,
    .alarm = alarm,
    .window_moved = shell_moved,
    .frame_room = frame_room,
    .hand_over_tracking = wm_hand_over_tracking,
    .allocate_handle = allocate_x_handle,
    .capture_changed = capture_changed,
    .window_at = remote_window_at,
    .remote_send = remote_send,
    .remote_post = remote_post,
    .remote_parent = remote_parent,
    .remote_process = remote_process,
    .clipboard_fetch = x11_clipboard_fetch,
    .clipboard_publish = x11_clipboard_publish,
    .list_metrics = x11_list_metrics,
    .text_cx = text_cx,
};
