// Accelerator and help tables, and the program's resource table.

#include "ids.h"
#include "resources.h"

namespace {

// Binds the keys and gathers dialogs, pointers, keys and help into one table. IDD_SEARCHDLG stands
// there twice, told apart by its type.
const ACCEL accels[] = {
    {AF_VIRTUALKEY, VK_F1, IDM_ABOUT},
    {AF_VIRTUALKEY, VK_F3, IDM_F3},
};

// The first word gives an entry's length in words, so 7, 7 is one pair of control id and help
// panel, and the 0 ends the list.
const USHORT subtable_words[] = {2, 7, 7, 0};

const RESOURCE entries[] = {
    {RT_DIALOG, IDD_SEARCHDLG, &dialog_search},
    {RT_DIALOG, IDD_CMDDLG, &dialog_command},
    {RT_DIALOG, IDD_OUTPUT, &dialog_output},
    {RT_POINTER, IDP_ICON, &pointer_eyes},
    {RT_POINTER, IDP_EYES, &pointer_eyes},
    {RT_POINTER, IDP_GLANCING, &pointer_glancing},
    {RT_ACCELTABLE, IDA_KEYS, &accelerators},
    {RT_HELPTABLE, IDD_SEARCHDLG, help_table},
    {RT_HELPSUBTABLE, IDH_SEARCHDLG, &help_subtable},
};

} // namespace

const ACCELTABLE accelerators = {437, accels, sizeof accels / sizeof accels[0]};
// The row of zeros ends the table.
const HELPTABLE help_table[] = {{IDD_SEARCHDLG, IDH_SEARCHDLG, 7}, {0, 0, 0}};
const HELPSUBTABLE help_subtable = {subtable_words};

const RESOURCETABLE os2_program_resources = {entries, sizeof entries / sizeof entries[0]};
