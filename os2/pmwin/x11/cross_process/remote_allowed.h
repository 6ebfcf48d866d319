// The messages that another process may have carried out by a window of
// this one. Parameters cross as bare 32-bit values, so a message whose
// parameters are an address would make this process read or write wherever
// the other one says: only messages whose parameters are plain values, or a
// selector that the receiver looks up before it reads, cross. Every other
// message from outside is answered 0 and dropped.
#pragma once

#include "os2def.h"

bool remote_allowed(USHORT msg);
