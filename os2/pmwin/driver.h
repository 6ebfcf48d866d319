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
};

// Opens the anchor block on the chosen driver (WinInitialize does the choice).
HAB pm_initialize(const PmDriver &driver);

// Queues one input message for a driver, stamped with the time and with the
// pointer position that the driver reports.
BOOL pm_post_input(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2, POINTL ptl);
