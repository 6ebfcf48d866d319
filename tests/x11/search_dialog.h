// The search dialog as its template lays it out, in dialog units (x in
// quarters of the dialog font's average character width, y in eighths of its
// height, from the bottom-left of the client area), and where that puts each
// control on the screen of the X11 driver.
#pragma once

#include <optional>

#include "x_client.h"

struct DialogItem {
    int id;
    const char *what;
    int x, y, cx, cy;
    bool group_box = false; // lies beneath the controls it frames
};

inline constexpr int DIALOG_CX = 338;
inline constexpr int DIALOG_CY = 226;

// Every control, in template order.
inline constexpr DialogItem SEARCH_DIALOG[] = {
    {50, "file name label", 10, 212, 120, 8},
    {100, "file name entry", 12, 201, 110, 8},
    {50, "text label", 138, 212, 130, 8},
    {101, "text entry", 140, 201, 128, 8},
    {256, "options group", 10, 171, 260, 22, true},
    {210, "Search SubDirs", 17, 175, 80, 10},
    {211, "Display Found Text", 102, 175, 93, 10},
    {212, "Ignore Case", 200, 175, 66, 10},
    {60, "status line", 10, 127, 282, 8},
    {50, "Files Found label", 11, 114, 252, 8},
    {202, "Browse", 14, 144, 55, 10},
    {201, "Edit", 79, 144, 55, 10},
    {200, "Execute", 138, 144, 55, 10},
    {203, "Command", 206, 144, 55, 10},
    {110, "list box", 11, 53, 315, 60},
    {50, "actions group", 10, 142, 259, 22, true},
    {1, "Search", 21, 30, 45, 12},
    {4, "NoClear", 104, 30, 45, 12},
    {5, "Save", 185, 30, 45, 12},
    {2, "Cancel", 266, 30, 45, 12},
};

// The control with an id that only it has (not the labels' 50).
const DialogItem &dialog_item(int id);

// The font of the dialog's texts, as fontconfig names it.
inline constexpr const char *DIALOG_FONT = "sans-serif:size=9";

// The dialog font's character cell as the driver measures it: the average
// width of a..z and A..Z of "sans-serif" at 9 points, rounded, and its
// ascent plus descent. Nothing when no font opens.
struct FontCell {
    int cx = 0, cy = 0;
};
std::optional<FontCell> dialog_font_cell(Display *display);

// The dialog on the screen: its shell's place and where the client area's
// bottom-left corner lies in it.
struct DialogOnScreen {
    FontCell cell;
    RootRect shell;
    int client_left = 0;   // pixels from the shell's left edge
    int client_bottom = 0; // pixels from the shell's bottom edge

    int dx(int units) const { return units * cell.cx / 4; }
    int dy(int units) const { return units * cell.cy / 8; }
    // Where the template puts a control on the root; the program gives the
    // list box the frame's width less 60 pixels.
    RootRect place_of(const DialogItem &item) const;
};

// Finds the client area by the list box's input-only window, which lies
// where the template puts it; nothing when no window of the list box's size
// is there.
std::optional<DialogOnScreen> locate_dialog(const XClient &x, XWindowId shell, FontCell cell);
