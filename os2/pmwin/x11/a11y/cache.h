// The Cache interface that AT-SPI clients ask every program for. The
// program offers no cache: clients then read each object from the program
// itself, so they never hold a tree that changed since.
#pragma once

#include <systemd/sd-bus.h>

bool add_cache_object(sd_bus *bus);
