// The palette painting uses: a classic desktop's greys, its title and
// selection blues, allocated once on the display's colour map.
#pragma once

#include "xlib.h"

enum class Colour {
    Face,              // dialogs, buttons, menus
    Light,             // the lit edge of a bevel
    Shadow,            // the shaded edge of a bevel, and grey text
    DarkShadow,        // the outer shaded edge
    Text,              // black
    Field,             // entry fields, list boxes, check marks' squares
    Track,             // a scroll bar's track
    Selection,         // selected lines, text and menu items
    SelectionText,     // text on the selection
    Title,             // the title bar of the active window
    TitleText,         // its text
    TitleInactive,     // the title bar of the other windows
    TitleInactiveText, // its text
    Warning,           // the exclamation sign's triangle
};

// False when the colour map has no room (the reason on stderr).
bool colours_open();
void colours_close();
const XftColor &xft_colour(Colour colour);
unsigned long pixel_of(Colour colour);
