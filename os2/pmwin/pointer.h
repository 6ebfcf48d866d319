// What each pointer handle stands for, so that a driver can show it.
#pragma once

#include "pmres.h"
#include "pmwin.h"

struct PointerInfo {
    USHORT resource;           // the RT_POINTER id it was loaded from, or 0
    SHORT system;              // the SPTR_* it is, or 0
    const POINTERRES *picture; // the picture of a loaded pointer; nullptr for a system one
};

// nullptr for a handle that is no pointer.
const PointerInfo *pm_pointer(HPOINTER hptr);
