// The button's state, for the button itself and for drivers painting it.
#pragma once

#include "pmwin.h"
#include "window.h"

// The BS_* type is a value in the low bits of the style, not a flag.
constexpr ULONG BUTTON_TYPE_MASK = 0x000F;

struct Button : ControlState {
    USHORT check = 0;     // 1 when checked (check boxes and radio buttons)
    bool hilite = false;  // shown pressed
    bool pressed = false; // button 1 went down on it and has not come up yet
};

// nullptr for a window that is not a button.
const Button *button_of(HWND hwnd);
