// Dialog templates every edition shares: the File Command dialog and the
// window with its commands' output.

#include "ids.h"
#include "resources.h"
#include "template_styles.h"

using namespace styles;

namespace {

// Each row gives x, y, width and height, with y counted upward from the dialog's bottom edge: the
// buttons at 6 lie below the entry field at 25 and the label at 39.
const DLGTITEM command_items[] = {
    {WC_STATIC, IDD_CMDLABEL, LABEL, 10, 39, 217, 8, "Enter the command you wish to execute:", nullptr},
    {WC_ENTRYFIELD, IDD_CMDENTRY, ENTRY, 12, 25, 212, 8, "", nullptr},
    {WC_BUTTON, IDD_CMDENTER, DEFAULT_BUTTON, 10, 6, 42, 12, "Enter", nullptr},
    {WC_BUTTON, IDD_CMDCANCEL, BUTTON, 67, 6, 45, 12, "Cancel", nullptr},
};

const DLGTITEM output_items[] = {
    {WC_LISTBOX, IDD_OUTLIST, WS_VISIBLE | WS_TABSTOP | LS_HORZSCROLL, 6, 24, 300, 140, "", nullptr},
    {WC_BUTTON, IDD_OUTOK, DEFAULT_BUTTON, 132, 6, 48, 12, "OK", nullptr},
};

} // namespace

// The item count is computed from the array, so a row added to command_items is counted too.
const DLGTEMPLATE dialog_command = {
    IDD_CMDDLG,
    WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN,
    FCF_TITLEBAR | FCF_SYSMENU,
    15,
    84,
    232,
    52,
    "File Command",
    437,
    command_items,
    sizeof command_items / sizeof command_items[0],
};

const DLGTEMPLATE dialog_output = {
    IDD_OUTPUT,
    WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN,
    FCF_TITLEBAR | FCF_SYSMENU,
    15,
    60,
    // 78 cells and the border: the whole window fits an 80-column terminal.
    312,
    170,
    "Command Output",
    437,
    output_items,
    sizeof output_items / sizeof output_items[0],
};
