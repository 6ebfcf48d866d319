// The driver's message boxes as the accessibility bus sees them: they are
// no windows of the core, so the box that shows is kept here while it runs.
#pragma once

#include <string>
#include <string_view>

#include "pmwin.h"

struct ShownMessageBox {
    ULONG serial = 0; // names the box in object paths; no two boxes share one
    std::string caption;
    std::string text;
    bool answered = false; // its OK was pressed from the bus
};

// The box that shows; nullptr while none does.
const ShownMessageBox *shown_message_box();
// The box with that serial while it shows.
const ShownMessageBox *message_box_numbered(ULONG serial);

// msgbox.cpp tells when a box shows and goes; the modal loop ends when the
// bus pressed OK.
void a11y_message_box_opened(std::string_view caption, std::string_view text);
void a11y_message_box_closed();
bool a11y_message_box_answered();
// Presses OK of the box with that serial; false when it does not show.
bool press_message_box_ok(ULONG serial);
