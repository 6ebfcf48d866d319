// What a driver may learn of each tone before it sounds. Layer-internal.
#pragma once

#include "os2def.h"

// Called by DosBeep with every valid tone, before it sounds; null when no
// driver listens.
extern void (*os2_tone_hook)(USHORT frequency, USHORT duration);
