// The list box's state, for the list box itself and for drivers painting it.
#pragma once

#include "driver.h"
#include "listlines.h"
#include "pmwin.h"
#include "window.h"

// The scroll-bar thumb being dragged, if any.
enum class ListDrag { Idle, Vertical, Horizontal };

struct ListBox : ControlState {
    ListLines lines;         // in display order, at most LIT_MAXITEMS
    SHORT top = 0;           // index of the line shown first
    LONG scroll = 0;         // steps of ListMetrics::char_cx scrolled to the left
    SHORT cursor = LIT_NONE; // line with the keyboard cursor; LIT_NONE while empty
    bool cursor_put = false; // put on its line (listcursor.h), which it then stays on
    ULONG style = 0;         // the LS_* flags it was created with
    // Input.
    bool focused = false;           // the owner was last told that it has the focus
    ListDrag drag = ListDrag::Idle; // a thumb follows the pointer, which holds the capture
    LONG grip = 0;                  // where along the thumb the pointer took hold of it
};

// nullptr for a window that is not a list box.
const ListBox *listbox_of(HWND hwnd);

// One scroll bar, measured along its strip from the strip's start (the top
// edge of the vertical bar, the left edge of the horizontal one): an arrow
// square at each end, the track between them, the thumb on the track. The
// same parts as rectangles, for drivers to paint in their own medium.
struct ListScrollBar {
    RECTL rect;       // the strip in the list box's coordinates; empty when not shown
    LONG length;      // along the strip
    LONG arrow;       // each arrow square's length
    LONG thumb_begin; // the thumb's extent along the strip
    LONG thumb_end;
    RECTL back;  // the arrow at the strip's start, in the list box's coordinates
    RECTL forth; // the arrow at its end
    RECTL thumb;
};

// Where the parts of a list box lie, in its own coordinates, from the
// driver's list metrics (without them, lines a character cell high and no
// scroll bars).
struct ListLayout {
    ListMetrics metrics;
    RECTL lines;      // the area the lines are shown in
    SHORT rows;       // whole lines in it; at least 1
    LONG columns;     // whole scroll steps across it; at least 1
    SHORT last_top;   // the top that shows the last line at the bottom
    LONG last_scroll; // the scroll that shows the longest line's end
    ListScrollBar vertical, horizontal;
};
ListLayout list_layout(const Window &window, const ListBox &box);
