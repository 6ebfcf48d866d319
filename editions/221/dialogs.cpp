// The search dialog's template: one wide location entry, the actions, and
// a list that neither takes the tab stop nor scrolls sideways.

#include "ids.h"
#include "resources.h"
#include "template_styles.h"

using namespace styles;

namespace {

// Describes the search dialog as constant data: a table of controls, and a frame record that
// points at it and takes its length from it. The resource table lists the frame under
// IDD_SEARCHDLG. A control added as a row is therefore counted without further change.
constexpr ULONG LIST = WS_VISIBLE | LS_MULTIPLESEL;

// Presentation Manager measures y upwards from the bottom, so the list spans 45 to 105 and its
// heading sits just above it at 106. The list (11 + 280), the Cancel button (246 + 45) and the
// group box (10 + 281) share the right edge 291.
const DLGTITEM search_items[] = {
    {WC_STATIC, IDD_STATUS, LABEL, 10, 122, 279, 8, "", nullptr},
    {WC_STATIC, IDD_LABEL, LABEL, 10, 106, 252, 8, "Files Found:", nullptr},
    {WC_LISTBOX, IDD_LIST, LIST, 11, 45, 280, 60, "", nullptr},
    {WC_BUTTON, IDD_SEARCH, DEFAULT_BUTTON, 10, 27, 45, 12, " Search ", nullptr},
    {WC_BUTTON, IDD_NOCLEAR, BUTTON, 88, 27, 45, 12, "NoClear", nullptr},
    {WC_BUTTON, IDD_SAVE, BUTTON_NOTAB, 170, 27, 45, 12, "Save", nullptr},
    {WC_BUTTON, IDD_CANCEL, BUTTON_NOTAB, 246, 27, 45, 12, "Cancel", nullptr},
    {WC_ENTRYFIELD, IDD_FILENAME, ENTRY, 12, 172, 276, 8, "", nullptr},
    {WC_STATIC, IDD_LABEL, GROUPBOX, 10, 139, 281, 22, "Action on Double-Click", nullptr},
    {WC_BUTTON, IDD_BROWSE, RADIO, 14, 142, 55, 10, "Browse", nullptr},
    {WC_BUTTON, IDD_EDIT, RADIO, 79, 142, 55, 10, "Edit", nullptr},
    {WC_BUTTON, IDD_EXECUTE, RADIO, 137, 142, 55, 10, "Execute", nullptr},
    {WC_BUTTON, IDD_COMMAND, RADIO, 206, 142, 55, 10, "Command", nullptr},
    {WC_STATIC, IDD_LABEL, LABEL, 10, 184, 243, 8, "Enter Filename to Search For:", nullptr},
};

} // namespace

// No sizing border: the dialog keeps its size.
const DLGTEMPLATE dialog_search = {
    IDD_SEARCHDLG,
    WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN | FS_TASKLIST,
    FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_TASKLIST | FCF_ICON,
    27,
    -40,
    301,
    211,
    " Search for File ",
    437,
    search_items,
    sizeof search_items / sizeof search_items[0],
};
