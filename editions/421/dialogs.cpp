// The search dialog's template: no Search Options, so the entry fields sit
// where their row was, and the double-click group comes last.

#include "ids.h"
#include "resources.h"
#include "template_styles.h"

using namespace styles;

namespace {

// Describes the search dialog as constant data: the controls' table, and a frame record that
// points at it and counts its rows. The list can scroll sideways because a hit line holds date,
// time and size before a path of any length.
constexpr ULONG LIST = WS_VISIBLE | WS_TABSTOP | LS_MULTIPLESEL | LS_HORZSCROLL;

// The order of the rows is also the order in which Tab visits the tab stops, so moving a row
// changes keyboard use. IDD_LABEL is shared by the headings and the group box and cannot single
// one out. The list names a fixed-pitch font, which keeps the date, time and size columns aligned.
const DLGTITEM search_items[] = {
    {WC_STATIC, IDD_LABEL, LABEL, 10, 190, 120, 8, "Filename to Search For:", nullptr},
    {WC_ENTRYFIELD, IDD_FILENAME, ENTRY, 12, 176, 110, 8, "", nullptr},
    {WC_STATIC, IDD_LABEL, LABEL, 138, 190, 130, 8, "Text to Search For (if any):", nullptr},
    {WC_ENTRYFIELD, IDD_SEARCHTEXT, ENTRY, 140, 176, 128, 8, "", nullptr},
    {WC_STATIC, IDD_STATUS, LABEL, 10, 127, 282, 8, "", nullptr},
    {WC_STATIC, IDD_LABEL, LABEL, 11, 114, 252, 8, "Files Found:", nullptr},
    {WC_BUTTON, IDD_BROWSE, RADIO, 14, 144, 55, 10, "Browse", nullptr},
    {WC_BUTTON, IDD_EDIT, RADIO, 79, 144, 55, 10, "Edit", nullptr},
    {WC_BUTTON, IDD_EXECUTE, RADIO, 138, 144, 55, 10, "Execute", nullptr},
    {WC_BUTTON, IDD_COMMAND, RADIO, 206, 144, 55, 10, "Command", nullptr},
    {WC_LISTBOX, IDD_LIST, LIST, 11, 53, 315, 60, "", "10.System Monospaced"},
    {WC_BUTTON, IDD_SEARCH, DEFAULT_BUTTON, 21, 30, 45, 12, " Search ", nullptr},
    {WC_BUTTON, IDD_NOCLEAR, BUTTON, 104, 30, 45, 12, "NoClear", nullptr},
    {WC_BUTTON, IDD_SAVE, BUTTON_NOTAB, 185, 30, 45, 12, "Save", nullptr},
    {WC_BUTTON, IDD_CANCEL, BUTTON_NOTAB, 266, 30, 45, 12, "Cancel", nullptr},
    {WC_STATIC, IDD_LABEL, GROUPBOX, 11, 142, 259, 22, "Action on Double-Click", nullptr},
};

} // namespace

// FS_SIZEBORDER gives the user the border to drag, which this edition's resizable setting counts
// on.
const DLGTEMPLATE dialog_search = {
    IDD_SEARCHDLG,
    WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_SIZEBORDER | FS_DLGBORDER | FS_NOBYTEALIGN | FS_TASKLIST,
    FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_ICON,
    -9,
    -55,
    338,
    226,
    " Search for File ",
    437,
    search_items,
    sizeof search_items / sizeof search_items[0],
};
