// The contract between the window core and a driver. The core keeps every
// window's state and behaviour; a driver shows that state in its own medium
// and turns its medium's input into queued messages. The core calls a driver
// only through this table, so every driver behaves alike. A driver names
// the entries it fills; one it leaves out is nullptr.
#pragma once

#include <string>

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

// What a frame's keyboard and mouse tracking does: move it or size it.
enum class FrameTrack { Move, Size };

// A list box's measures in driver units: a line's height, the width of one
// step of horizontal scrolling, the thickness of its scroll bars (0 where
// none is shown) and where in the lines' area the text begins.
struct ListMetrics {
    LONG line_cy;
    LONG char_cx;
    LONG vscroll_cx;
    LONG hscroll_cy;
    LONG indent = 0; // room before a line's first character
};

struct PmDriver {
    // Connect to the medium; false when it cannot be used here (the driver
    // says why on stderr).
    bool (*open)() = nullptr;
    void (*close)() = nullptr;
    // A top-level window (a child of HWND_DESKTOP) came, went, or was shown
    // or hidden. The core's window exists and answers before and after.
    void (*window_created)(HWND hwnd) = nullptr;
    void (*window_destroyed)(HWND hwnd) = nullptr;
    void (*window_shown)(HWND hwnd, bool visible) = nullptr;
    // The window became invalid: a WM_PAINT for it will follow, so a driver
    // that waits for input may wake up, or coalesce repaints.
    void (*window_invalid)(HWND hwnd) = nullptr;
    // Draw one window of a built-in class from the core's state. Called from
    // that class's WM_PAINT, between WinBeginPaint and WinEndPaint.
    void (*paint)(HWND hwnd, HPS hps) = nullptr;
    // Deliver the input there is by calling pm_post_input. Poll returns at
    // once; Block waits until some input has been delivered or input ends.
    InputState (*read_input)(InputWait wait) = nullptr;
    // A modal message box; the answer is the MBID_* of the button chosen.
    USHORT (*message_box)(HWND hwndParent, HWND hwndOwner, PCSZ text, PCSZ caption, USHORT id, USHORT style) = nullptr;
    CharCell (*char_cell)() = nullptr;
    // Draw a pointer's picture with its lower-left corner at (x, y) of the
    // window (WinDrawPointer); pm_pointer tells what the pointer is.
    void (*draw_pointer)(HWND hwnd, LONG x, LONG y, HPOINTER hptr) = nullptr;
    // The pointer shown over the program's windows changed (WinSetPointer).
    void (*set_pointer)(HPOINTER hptr) = nullptr;
    // The alarm of a WA_* type (WinAlarm).
    void (*alarm)(USHORT type) = nullptr;
    // A top-level window moved, was resized, minimised or restored.
    void (*window_moved)(HWND hwnd) = nullptr;
    // The part of the desktop that a frame may cover, as the medium shows
    // it: a maximised frame fills it, and a frame moved or sized from the
    // keyboard stays inside it. Without it no frame maximises, and a moved
    // or sized frame goes wherever it is taken.
    RECTL (*frame_room)(HWND hwnd) = nullptr;
    // Move or Size from a frame's system menu, handed to a window manager
    // of the medium's own: true when the driver asked one that can do it.
    // Should that one not take it up after all, the driver starts the
    // core's own (pm_track_frame). Without it, or false, the core tracks.
    bool (*hand_over_tracking)(HWND hwnd, FrameTrack kind) = nullptr;

    // What follows is for media that name windows themselves and reach
    // other processes' windows; nullptr where the medium has no such thing.

    // The handle for a new window of this process.
    HWND (*allocate_handle)() = nullptr;
    // The mouse capture went to hwnd, or was released (NULLHANDLE).
    void (*capture_changed)(HWND hwnd) = nullptr;
    // The innermost window under a desktop point, whichever process owns it:
    // HWND_DESKTOP over the bare desktop; a window of this process (the core
    // then finds the innermost window there by its own rules); a handle of
    // another process's window; NULLHANDLE when the medium cannot tell.
    HWND (*window_at)(POINTL desktopPoint) = nullptr;
    // Handles of other processes' windows, which the core does not know.
    // Sending waits for the reply (0 when none comes in time, and at once
    // for a window whose program does not run on the layer).
    MRESULT (*remote_send)(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) = nullptr;
    BOOL (*remote_post)(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) = nullptr;
    // QW_PARENT of such a window: NULLHANDLE when it has none or is gone.
    HWND (*remote_parent)(HWND hwnd) = nullptr;
    // The process (and thread) that owns such a window; FALSE when unknown.
    BOOL (*remote_process)(HWND hwnd, PPID ppid, PTID ptid) = nullptr;
    // The medium's own clipboard: fetch gives its text (false when it has
    // none, and the core's own text stays); publish offers the core's text.
    bool (*clipboard_fetch)(std::string &text) = nullptr;
    void (*clipboard_publish)(const std::string &text) = nullptr;
    // The list box's measures; without it, a line is a character cell high
    // and no scroll bars are shown.
    ListMetrics (*list_metrics)(HWND hwnd) = nullptr;
    // How wide a run of an entry field's text is drawn; without it, each
    // character takes one character cell.
    LONG (*text_cx)(HWND hwnd, PCSZ text, ULONG length) = nullptr;
    // How many bytes of an entry field's text, from a byte on, the medium
    // shows as one character (a character of several bytes, with the marks
    // that combine with it): the cursor steps over them together, and
    // Backspace and Delete take them together. Without it, every byte is a
    // character.
    ULONG (*char_length)(PCSZ text, ULONG length, ULONG at) = nullptr;
    // A keyboard that types a character of several bytes a byte at a time:
    // how many bytes the character that a typed byte begins takes, 0 for a
    // byte that only continues one. An entry field takes such a character
    // whole or not at all. Without it, every byte is a character.
    ULONG (*typed_length)(UCHAR first) = nullptr;
    // How many steps of ListMetrics::char_cx a list box line takes, for
    // how far it scrolls sideways: at most one a byte, and without it one
    // a byte.
    LONG (*line_steps)(PCSZ text, ULONG length) = nullptr;
};

// Opens the anchor block on the chosen driver (WinInitialize does the choice).
HAB pm_initialize(const PmDriver &driver);

// Mouse input at a point of the desktop: queued for the window that holds
// the capture, else for the innermost visible window under the point, in
// that window's coordinates.
BOOL pm_post_mouse(USHORT msg, POINTL desktopPoint, USHORT kcFlags);
// A key press (WM_CHAR), queued for the window that has the focus when it
// is taken from the queue.
BOOL pm_post_key(USHORT kcFlags, USHORT chr, USHORT vkey);

// Moves or sizes a frame from the keyboard and the mouse in the core, for
// a driver whose window manager did not take it up; false when the frame
// cannot be moved or sized now.
bool pm_track_frame(HWND hwnd, FrameTrack kind);

// Queues one input message for a driver, stamped with the time and with the
// pointer position that the driver reports.
BOOL pm_post_input(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2, POINTL ptl);
