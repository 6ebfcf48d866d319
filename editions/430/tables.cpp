// Accelerator and help tables, and the program's resource table.

#include "resources.h"

namespace {

const ACCEL accels[] = {
    {AF_VIRTUALKEY, VK_F1, 290},
    {AF_VIRTUALKEY, VK_F3, 281},
};

const USHORT subtable_words[] = {2, 7, 7, 0};

const RESOURCE entries[] = {
    {RT_DIALOG, 250, &dialog_search}, {RT_DIALOG, 156, &dialog_command}, {RT_DIALOG, 157, &dialog_output},    {RT_POINTER, 350, &pointer_eyes},
    {RT_POINTER, 255, &pointer_eyes}, {RT_POINTER, 254, &pointer_glancing}, {RT_ACCELTABLE, 256, &accelerators},
    {RT_HELPTABLE, 250, help_table},  {RT_HELPSUBTABLE, 6, &help_subtable},
};

} // namespace

const ACCELTABLE accelerators = {437, accels, sizeof accels / sizeof accels[0]};
const HELPTABLE help_table[] = {{250, 6, 7}, {0, 0, 0}};
const HELPSUBTABLE help_subtable = {subtable_words};

const RESOURCETABLE os2_program_resources = {entries, sizeof entries / sizeof entries[0]};
