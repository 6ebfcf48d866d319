// The core's clipboard connected to the display's CLIPBOARD selection, so
// that a paste takes what another program copied and a copy reaches others.
#pragma once

#include "xlib.h"

#include <string>

bool x11_clipboard_fetch(std::string &text);
void x11_clipboard_publish(const std::string &text);
// Requests for the text this program offers, and the end of offering it.
void clipboard_event(XEvent &event);
void clipboard_close();
