// Finding a program's resources by type and id.
#pragma once

#include "pmres.h"

// The resource's data, or nullptr. Module 0 is the program itself; no other
// module carries resources in this layer.
const void *find_resource(HMODULE hmod, USHORT type, USHORT id);
