// The contract between the window core and a driver. The core keeps every
// window's state and behaviour; a driver shows that state in its own medium
// and turns its medium's input into queued messages. The core calls a driver
// only through this table, so every driver behaves alike.
#pragma once

#include "pmwin.h"

// How long read_input may take.
enum class InputWait { Poll, Block };
// Whether more input can come.
enum class InputState { Open, Ended };

// The dialog font's character cell, from which dialog units are converted.
struct CharCell {
    LONG cx;
    LONG cy;
};

struct PmDriver {
    // Connect to the medium; false when it cannot be used here (the driver
    // says why on stderr).
    bool (*open)();
    void (*close)();
    // A top-level window (a child of HWND_DESKTOP) came, went, or was shown
    // or hidden. The core's window exists and answers before and after.
    void (*window_created)(HWND hwnd);
    void (*window_destroyed)(HWND hwnd);
    void (*window_shown)(HWND hwnd, bool visible);
    // The window became invalid: a WM_PAINT for it will follow, so a driver
    // that waits for input may wake up, or coalesce repaints.
    void (*window_invalid)(HWND hwnd);
    // Draw one window of a built-in class from the core's state. Called from
    // that class's WM_PAINT, between WinBeginPaint and WinEndPaint.
    void (*paint)(HWND hwnd, HPS hps);
    // Deliver the input there is by calling pm_post_input. Poll returns at
    // once; Block waits until some input has been delivered or input ends.
    InputState (*read_input)(InputWait wait);
    // A modal message box; the answer is the MBID_* of the button chosen.
    USHORT (*message_box)(HWND hwndParent, HWND hwndOwner, PCSZ text, PCSZ caption, USHORT id, USHORT style);
    CharCell (*char_cell)();
    // Draw a pointer's picture with its lower-left corner at (x, y) of the
    // window (WinDrawPointer); pm_pointer tells what the pointer is.
    void (*draw_pointer)(HWND hwnd, LONG x, LONG y, HPOINTER hptr);
    // The pointer shown over the program's windows changed (WinSetPointer).
    void (*set_pointer)(HPOINTER hptr);
    // The alarm of a WA_* type (WinAlarm).
    void (*alarm)(USHORT type);
    // A top-level window moved, was resized, minimised or restored.
    void (*window_moved)(HWND hwnd);
};

// Opens the anchor block on the chosen driver (WinInitialize does the choice).
HAB pm_initialize(const PmDriver &driver);

// Mouse input at a point of the desktop: queued for the window that holds
// the capture, else for the innermost visible window under the point, in
// that window's coordinates.
BOOL pm_post_mouse(USHORT msg, POINTL desktopPoint, USHORT kcFlags);
// A key press, queued for the window with the focus (WM_CHAR).
BOOL pm_post_key(USHORT kcFlags, USHORT chr, USHORT vkey);

// Queues one input message for a driver, stamped with the time and with the
// pointer position that the driver reports.
BOOL pm_post_input(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2, POINTL ptl);
