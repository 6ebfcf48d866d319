#include "system_cursors.h"

#include <X11/Xcursor/Xcursor.h>

#include "cursor_pictures.h"
#include "display.h"
#include "pictures.h"
#include "pmwin.h"

namespace {

struct SystemShape {
    SHORT system;
    // The theme's names for it, tried in order: the X cursor font's or the
    // drag's own name first, then the name that newer themes use.
    const char *theme_names[2];
    // Without the theme: the layer's picture where the cursor font has no
    // fitting shape (its X_cursor reads as no pointer at all), else the
    // font's shape.
    const POINTERRES *picture;
    unsigned font_shape;
};

const SystemShape SHAPES[] = {
    {SPTR_ARROW, {"left_ptr", "default"}, nullptr, XC_left_ptr},
    {SPTR_TEXT, {"xterm", "text"}, nullptr, XC_xterm},
    {SPTR_WAIT, {"watch", "wait"}, nullptr, XC_watch},
    {SPTR_MOVE, {"fleur", "move"}, nullptr, XC_fleur},
    {SPTR_ILLEGAL, {"dnd-no-drop", "not-allowed"}, &NO_ENTRY_PICTURE, 0},
    {SPTR_FILE, {nullptr, nullptr}, nullptr, XC_draft_small},
    {SPTR_PROGRAM, {"dnd-copy", "copy"}, &PROGRAM_PICTURE, 0},
};

const SystemShape &shape_of(SHORT system)
{
    for (const SystemShape &shape : SHAPES)
        if (shape.system == system) return shape;
    return SHAPES[0];
}

} // namespace

Cursor make_system_cursor(SHORT system)
{
    Display *display = x_display();
    const SystemShape &shape = shape_of(system);
    // The theme and size are the desktop's: XCURSOR_THEME and XCURSOR_SIZE,
    // else the Xcursor.theme and Xcursor.size resources. Only the theme's
    // own files count: loading a cursor by name would give the cursor
    // font's shape for a font name that the theme lacks, before the newer
    // name is tried.
    const char *theme = XcursorGetTheme(display);
    const int size = XcursorGetDefaultSize(display);
    for (const char *name : shape.theme_names) {
        XcursorImages *images = name != nullptr ? XcursorLibraryLoadImages(name, theme, size) : nullptr;
        if (images == nullptr) continue;
        Cursor cursor = XcursorImagesLoadCursor(display, images);
        XcursorImagesDestroy(images);
        if (cursor != None) return cursor;
    }
    return shape.picture != nullptr ? make_picture_cursor(*shape.picture)
                                    : XCreateFontCursor(display, shape.font_shape);
}
