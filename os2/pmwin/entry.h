// The entry field's state, for the field itself and for drivers painting it.
// The text is the window's text. Character k is shown in character cell
// k - first from the field's left edge.
#pragma once

#include "pmwin.h"
#include "window.h"

struct EntryField : ControlState {
    SHORT limit = ENTRY_DEFAULT_LIMIT; // most characters the text may hold
    SHORT anchor = 0;                  // the end of the selection that stays when Shift extends it
    SHORT cursor = 0;                  // where typing goes: the other end of the selection
    SHORT first = 0;                   // first character shown
    SHORT refused = 0;                 // bytes still to come of a typed character that did not fit
    bool changed = false;              // the text changed since the last EM_QUERYCHANGED
    bool focused = false;              // the owner was last told that it has the focus
};

// nullptr for a window that is not an entry field.
const EntryField *entry_of(HWND hwnd);
