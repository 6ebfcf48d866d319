// A cursor theme of the test's own, laid out as a desktop installs one
// (<path>/<theme>/cursors/<name>, in the Xcursor file format), so that what
// the program loads depends on nothing the machine has: each cursor is a
// square of a colour of its own, and the pointer on the screen tells which
// one shows.
#pragma once

#include <cstdint>
#include <string>

#include "cursor_watch.h"
#include "pmres.h"

// Writes the cursor file of that name into the theme at dir (the theme's own
// directory, <path>/<theme>), its parent directories as needed, and gives
// the shape it shows; an empty shape (and a failure) when it cannot.
PointerShape write_theme_cursor(const std::string &dir, const std::string &name, std::uint32_t argb);

// The shape a layer's pointer picture shows as a cursor: black and white,
// transparent elsewhere.
PointerShape shape_of_picture(const POINTERRES &picture);

// Sets the display's resources (RESOURCE_MANAGER on the root), as a desktop
// does at log-in with xrdb; a program reads them when it connects.
void set_display_resources(Display *display, const std::string &resources);
