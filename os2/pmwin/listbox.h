// The list box's state, for the list box itself and for drivers painting it.
#pragma once

#include "listlines.h"
#include "pmwin.h"
#include "window.h"

struct ListBox : ControlState {
    ListLines lines;                 // in display order, at most LIT_MAXITEMS
    SHORT top = 0;                   // index of the line shown first
    SHORT cursor = LIT_NONE;         // line with the keyboard cursor; LIT_NONE while empty
    ULONG style = 0;                 // the LS_* flags it was created with
    // Input.
    bool focused = false;            // the owner was last told that it has the focus
};

// nullptr for a window that is not a list box.
const ListBox *listbox_of(HWND hwnd);
