// The AT-SPI interfaces the program serves, each in a file of its own: its
// vtable, and which nodes it applies to.
#pragma once

#include <systemd/sd-bus.h>

#include "node.h"

struct Interface {
    const char *name;
    const sd_bus_vtable *vtable;
    bool (*offered)(const Node &node);
};

extern const Interface accessible_interface;
extern const Interface application_interface;
extern const Interface component_interface;
extern const Interface action_interface;
extern const Interface text_interface;
extern const Interface editable_text_interface;
extern const Interface selection_interface;
