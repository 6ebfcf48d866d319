// The program's objects on the bus: every node answers under its path for
// the interfaces that apply to it; a path that names nothing, or an
// interface that does not apply, answers an error.
#pragma once

#include <systemd/sd-bus.h>

#include <vector>

#include "node.h"

bool a11y_add_objects(sd_bus *bus);
// The names of the interfaces a node answers for.
std::vector<const char *> interfaces_of(const Node &node);

// The node that a method or property handler was found for: its userdata.
inline const Node &node_of(void *userdata) { return *static_cast<const Node *>(userdata); }
