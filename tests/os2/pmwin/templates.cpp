/*
 * Describes four dialogs and one pointer as constant data and gathers them in a single resource
 * table. The item arrays are referred to by the dialog templates, the templates by the list of
 * entries, and the list by the table at the end, so each is defined before its user. Only that
 * table is meant for use from outside; the rest is reached through its pointers.
 */
#include "templates.h"

namespace {

// WS_GROUP makes a label or group box begin a new group, which runs until the next item with that
// style. Neither can be reached with Tab.
constexpr ULONG LABEL = WS_VISIBLE | WS_GROUP | SS_TEXT;
constexpr ULONG GROUPBOX = WS_VISIBLE | WS_GROUP | SS_GROUPBOX;
constexpr ULONG ENTRY = WS_VISIBLE | WS_TABSTOP | ES_MARGIN;
constexpr ULONG TAB = WS_VISIBLE | WS_TABSTOP;

// The order of the rows matters: the radio buttons 201 to 203 belong to the group that "Mode:"
// begins. Three and Cancel have no WS_TABSTOP, so Tab passes over them. The list box is the only
// item that names a font.
const DLGTITEM form_items[] = {
    {WC_STATIC, 50, LABEL, 10, 80, 40, 8, "Name:", nullptr},
    {WC_ENTRYFIELD, 101, ENTRY, 60, 80, 100, 8, "", nullptr},
    {WC_STATIC, 60, GROUPBOX, 10, 50, 180, 25, "Options", nullptr},
    {WC_BUTTON, 210, TAB | BS_AUTOCHECKBOX, 15, 55, 60, 10, "Deep", nullptr},
    {WC_STATIC, 51, LABEL, 10, 40, 30, 8, "Mode:", nullptr},
    {WC_BUTTON, 201, TAB | BS_AUTORADIOBUTTON, 40, 40, 30, 10, "One", nullptr},
    {WC_BUTTON, 202, TAB | BS_AUTORADIOBUTTON, 75, 40, 30, 10, "Two", nullptr},
    {WC_BUTTON, 203, WS_VISIBLE | BS_AUTORADIOBUTTON, 110, 40, 30, 10, "Three", nullptr},
    {WC_LISTBOX, 110, TAB | LS_MULTIPLESEL | LS_HORZSCROLL, 10, 20, 180, 18, "", "10.System Monospaced"},
    {WC_STATIC, 61, GROUPBOX, 150, 40, 40, 10, "", nullptr},
    {WC_BUTTON, 1, TAB | BS_PUSHBUTTON | BS_DEFAULT, 10, 4, 40, 12, "Go", nullptr},
    {WC_BUTTON, 4, TAB | BS_PUSHBUTTON, 60, 4, 40, 12, "More", nullptr},
    {WC_BUTTON, 2, WS_VISIBLE | BS_PUSHBUTTON, 110, 4, 40, 12, "Cancel", nullptr},
};

const DLGTITEM ask_items[] = {
    {WC_ENTRYFIELD, 257, ENTRY, 10, 25, 100, 8, "", nullptr},
    {WC_BUTTON, 1, TAB | BS_PUSHBUTTON | BS_DEFAULT, 10, 6, 40, 12, "OK", nullptr},
    {WC_BUTTON, 2, TAB | BS_PUSHBUTTON, 60, 6, 40, 12, "Cancel", nullptr},
};

// The list box is 60 dialog units high, which makes 120 pixels at two pixels to the unit.
const DLGTITEM tall_list_items[] = {
    {WC_STATIC, 50, LABEL, 10, 88, 60, 8, "Found:", nullptr},
    {WC_LISTBOX, 110, TAB | LS_MULTIPLESEL, 10, 24, 100, 60, "", nullptr},
    {WC_BUTTON, 1, TAB | BS_PUSHBUTTON | BS_DEFAULT, 10, 4, 40, 12, "Go", nullptr},
};

const DLGTITEM fields_items[] = {
    {WC_ENTRYFIELD, 101, ENTRY, 10, 45, 100, 8, "", nullptr},
    {WC_ENTRYFIELD, 102, ENTRY, 10, 25, 100, 8, "", nullptr},
    {WC_BUTTON, 1, TAB | BS_PUSHBUTTON | BS_DEFAULT, 10, 6, 40, 12, "OK", nullptr},
};

// There is no maximise button among the flags, yet the system menu tests expect the form to be
// maximised: the sizing border is what allows it.
const DLGTEMPLATE form = {
    DLG_FORM,
    WS_VISIBLE | FS_SIZEBORDER | FS_DLGBORDER,
    FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON,
    10,
    20,
    200,
    100,
    "Form",
    437,
    form_items,
    sizeof form_items / sizeof form_items[0],
};

const DLGTEMPLATE ask = {
    DLG_ASK,
    WS_VISIBLE | FS_DLGBORDER,
    FCF_TITLEBAR | FCF_SYSMENU,
    30,
    30,
    120,
    40,
    "Ask",
    437,
    ask_items,
    sizeof ask_items / sizeof ask_items[0],
};

// The only one of the four dialogs without FCF_SYSMENU.
const DLGTEMPLATE fields = {
    DLG_FIELDS,
    WS_VISIBLE | FS_DLGBORDER,
    FCF_TITLEBAR,
    30,
    30,
    120,
    60,
    "Fields",
    437,
    fields_items,
    sizeof fields_items / sizeof fields_items[0],
};

const DLGTEMPLATE tall_list = {
    DLG_TALL_LIST,
    WS_VISIBLE | FS_SIZEBORDER | FS_DLGBORDER,
    FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON,
    10,
    20,
    120,
    100,
    "Tall",
    437,
    tall_list_items,
    sizeof tall_list_items / sizeof tall_list_items[0],
};

// Four strings of four characters, in agreement with the 4, 4 that begins eyes; a change to the
// picture's size has to be made in both.
const char *const eyes_rows[] = {"#..#", ".oo.", ".oo.", "#..#"};
const POINTERRES eyes = {4, 4, 2, 2, eyes_rows};

// The type in each row has to match the object its pointer leads to: a dialog template for
// RT_DIALOG, the pointer picture for RT_POINTER.
const RESOURCE entries[] = {
    {RT_DIALOG, DLG_FORM, &form},           {RT_DIALOG, DLG_ASK, &ask},    {RT_DIALOG, DLG_FIELDS, &fields},
    {RT_DIALOG, DLG_TALL_LIST, &tall_list}, {RT_POINTER, PTR_EYES, &eyes},
};

} // namespace

// The count is worked out from the array, so a new entry needs no change here.
const RESOURCETABLE os2_program_resources = {entries, sizeof entries / sizeof entries[0]};
