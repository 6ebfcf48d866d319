// The search dialog as its template lays it out, in dialog units (x in
// quarters of a character, y in eighths of a line, from the bottom-left),
// and where that puts each control on a terminal: a column is 4 x-units and
// a row 8 y-units.
#pragma once

#include <optional>
#include <string>

#include "screen.h"

enum class Kind { Label, GroupBox, Entry, CheckBox, Radio, PushButton };

struct Control {
    int id;
    Kind kind;
    const char *text;
    int x, y, cx, cy;
};

inline constexpr int DIALOG_CY = 226;

// The controls that show a text, and the two entry fields, in template order.
inline constexpr Control SEARCH_DIALOG[] = {
    {50, Kind::Label, "Filename to Search For:", 10, 212, 120, 8},
    {100, Kind::Entry, "", 12, 201, 110, 8},
    {50, Kind::Label, "Text to Search For (if any):", 138, 212, 130, 8},
    {101, Kind::Entry, "", 140, 201, 128, 8},
    {256, Kind::GroupBox, "Search Options", 10, 171, 260, 22},
    {210, Kind::CheckBox, "Search SubDirs", 17, 175, 80, 10},
    {211, Kind::CheckBox, "Display Found Text", 102, 175, 93, 10},
    {212, Kind::CheckBox, "Ignore Case", 200, 175, 66, 10},
    {60, Kind::Label, "Double-click on any files found to perform Action.", 10, 127, 282, 8},
    {50, Kind::Label, "Files Found:", 11, 114, 252, 8},
    {202, Kind::Radio, "Browse", 14, 144, 55, 10},
    {201, Kind::Radio, "Edit", 79, 144, 55, 10},
    {200, Kind::Radio, "Execute", 138, 144, 55, 10},
    {203, Kind::Radio, "Command", 206, 144, 55, 10},
    {50, Kind::GroupBox, "Action on Double-Click", 10, 142, 259, 22},
    {1, Kind::PushButton, "Search", 21, 30, 45, 12},
    {4, Kind::PushButton, "NoClear", 104, 30, 45, 12},
    {5, Kind::PushButton, "Save", 185, 30, 45, 12},
    {2, Kind::PushButton, "Cancel", 266, 30, 45, 12},
};

inline constexpr Control LIST_BOX = {110, Kind::Label, "", 11, 53, 315, 60};

const Control &control(int id);

// The dialog's top-left cell, found by its title line.
std::optional<Cell> dialog_top_left(const Screen &screen);
// The cell of a control's top-left corner, from the dialog's top-left: the
// first cell of its title line.
Cell control_cell(const Control &c, Cell dialog);
// How a control reads, with its check mark for a check box or radio button.
std::string shown_text(const Control &c, bool checked = false);
// Whether a check box or radio button is checked as the dialog opens:
// Search SubDirs, Ignore Case and Browse are.
bool checked_at_start(const Control &c);
// Whether a text stands on the control's row, starting at its left edge or
// just after what the terminal draws in front of it (a corner), or for a
// push button anywhere within its width.
bool shows_in(const Screen &screen, const Control &c, Cell dialog, const std::string &text);
