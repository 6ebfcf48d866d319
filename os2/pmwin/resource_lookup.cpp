#include "resource_lookup.h"

const void *find_resource(HMODULE hmod, USHORT type, USHORT id)
{
    // A program without resources leaves the weak table undefined.
    if (hmod != NULLHANDLE || &os2_program_resources == nullptr) return nullptr;
    const RESOURCETABLE &table = os2_program_resources;
    for (USHORT k = 0; k < table.count; ++k)
        if (table.entries[k].type == type && table.entries[k].id == id) return table.entries[k].data;
    return nullptr;
}
