// The anchor block and the message queue as the rest of the core sees them.
#pragma once

#include "pmwin.h"

struct PmDriver;

// The open driver, or nullptr while there is no anchor block.
const PmDriver *current_driver();
bool anchor_is(HAB hab);
// The open anchor block, or NULLHANDLE.
HAB current_anchor();
bool queue_exists();
