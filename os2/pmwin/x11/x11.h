// The driver for a real window on an X display.
#pragma once

#include "driver.h"

extern const PmDriver x11_driver;
