// The frame window's state, its frame controls and its metrics, for the
// core and for drivers painting it.
#pragma once

#include <vector>

#include "pmwin.h"
#include "window.h"

struct Frame : ControlState {
    ULONG create_flags = 0;               // the FCF_* it was made with
    HPOINTER icon = NULLHANDLE;           // set by WM_SETICON, shown while minimised
    RECTL restored{0, 0, 0, 0};           // where a maximised frame goes back to, on the desktop
    std::vector<HWND> hidden_by_minimize; // children that showed before it was minimised
    HWND last_focus = NULLHANDLE;         // the descendant that had the focus last
    bool dialog = false;                  // made by the dialog manager from a template
    bool modal = false;                   // running in WinDlgBox's loop
    bool dismissed = false;               // WinDismissDlg has ended it
    USHORT result = DID_ERROR;            // the value WinDismissDlg was given
    POINTL least{0, 0};                   // a sizing dialog's least size, from its template
};

// nullptr for a window that is no frame.
Frame *frame_of(HWND hwnd);

// In driver units, from the driver's character cell.
struct FrameMetrics {
    LONG border_cx, border_cy; // each side's border
    LONG title_cy;             // the band of the title bar and its buttons; 0 without one
    LONG button_cx;            // the system menu's and the minimise button's width
};
FrameMetrics frame_metrics(ULONG style, ULONG createFlags);
// The client area in the frame's own coordinates.
RECTL frame_client_rect(const Window &frame);

// The title bar, system menu and minimise button that the flags ask for,
// made once, then laid out along the frame's top edge whenever it is sized.
bool make_frame_controls(HWND hwnd, ULONG createFlags);
void place_frame_controls(HWND hwnd);
bool is_frame_control(const Window &window);

// Minimising hides the frame's children and leaves its icon; restoring
// shows them and gives the focus back. Both tell the driver.
void frame_minimize(HWND hwnd);
void frame_restore(HWND hwnd);

// The least a frame with a sizing border may be: its borders round a title
// band that holds its system menu, its minimise button and a button's width
// of title, so that none of its frame controls leaves it, and for a dialog
// no less than its template needs (dialog_least_size); x is the width, y
// the height. Nothing (0 by 0) for any other window.
POINTL frame_min_track_size(const Window &window);

// The frame's own mouse messages: a press on a sizing border starts sizing
// it, with the capture, until the button is released; a press elsewhere
// activates it.
MRESULT frame_press(HWND hwnd, USHORT msg, MPARAM mp1);
MRESULT frame_track(HWND hwnd, USHORT msg);

// For a top-level window, the driver hears that it moved or changed size.
void tell_driver_moved(HWND hwnd);
