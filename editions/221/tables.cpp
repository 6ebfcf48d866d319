// The accelerator table and the program's resource table; there is no help.

#include "ids.h"
#include "resources.h"

namespace {

// Binds F3 to a command and gathers the dialogs, pointers and keys into one table, each entry
// found by its type and id.
const ACCEL accels[] = {
    {AF_VIRTUALKEY, VK_F3, IDM_F3},
};

const RESOURCE entries[] = {
    {RT_DIALOG, IDD_SEARCHDLG, &dialog_search}, {RT_DIALOG, IDD_CMDDLG, &dialog_command},
    {RT_DIALOG, IDD_OUTPUT, &dialog_output},    {RT_POINTER, IDP_ICON, &pointer_eyes},
    {RT_POINTER, IDP_EYES, &pointer_eyes},      {RT_POINTER, IDP_GLANCING, &pointer_glancing},
    {RT_ACCELTABLE, IDA_KEYS, &accelerators},
};

} // namespace

const ACCELTABLE accelerators = {437, accels, sizeof accels / sizeof accels[0]};

const RESOURCETABLE os2_program_resources = {entries, sizeof entries / sizeof entries[0]};
