// The window table: every window of the process by handle, with its place in
// the tree. Core-internal; drivers read it to paint.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pmwin.h"

// The built-in behaviour a window has, and so how a driver paints it.
enum class WindowKind {
    Plain,
    Static,
    ListBox,
    // Frames and their frame controls.
    Frame,
    TitleBar,
    Menu,
    // Buttons of every BS_* type, and entry fields.
    Button,
    EntryField,
};

// Private state of a control class, owned by its window.
struct ControlState {
    virtual ~ControlState() = default;
};

struct Window {
    HWND hwnd = NULLHANDLE;
    HWND parent = NULLHANDLE;   // NULLHANDLE only for the two roots
    HWND owner = NULLHANDLE;    // gets the notifications; may have gone stale
    std::vector<HWND> children; // z-order, topmost first
    PFNWP proc = nullptr;       // current procedure; subclassing replaces it
    WindowKind kind = WindowKind::Plain;
    ULONG style = 0;
    USHORT id = 0;
    std::string class_name; // as WinQueryClassName gives it: "#n" for a built-in class
    LONG x = 0, y = 0;      // position in the parent
    LONG cx = 0, cy = 0;    // size
    std::string text;
    std::string font;         // presentation parameter "size.face" from a template, or empty
    std::vector<BYTE> words;  // the class's window words, zeroed at creation
    bool invalid = false;     // needs a WM_PAINT
    bool paint_taken = false; // its WM_PAINT was taken off the queue and not yet handled
    ULONG validations = 0;    // lets dispatch tell whether a WM_PAINT handler painted
    bool destroying = false;  // WinDestroyWindow has begun on it
    std::unique_ptr<ControlState> control;
    // The child WinWindowFromID found last, and when: the answer holds while
    // no window comes, goes or moves among its siblings.
    struct FoundById {
        ULONG changes = 0;
        USHORT id = 0;
        HWND child = NULLHANDLE;
    };
    FoundById found_by_id;
};

// nullptr for a handle that names no window, also one that did once.
Window *find_window(HWND hwnd);
// The same, keeping the window alive while its procedure runs, since the
// procedure may destroy it.
std::shared_ptr<Window> hold_window(HWND hwnd);
// Enters a new window under a fresh handle and returns the handle.
HWND add_window(std::shared_ptr<Window> window);
void remove_window(HWND hwnd);

// The roots HWND_DESKTOP and HWND_OBJECT live as long as the anchor block.
void windows_open();
void windows_close();
// Destroys every window under both roots (the queue's windows).
void destroy_all_windows();

// Counts the changes of any window's children or their order; never 0.
ULONG sibling_changes();
void siblings_changed();

bool is_top_level(const Window &window);
// True for the ancestor itself too.
bool is_descendant(HWND hwnd, HWND ancestor);
