// References to objects in messages: AT-SPI's (so), the bus name that
// serves the object and its path.
#pragma once

#include <optional>

#include <systemd/sd-bus.h>

#include "node.h"

int append_reference(sd_bus_message *m, const Node &node);
// The reference that stands for no object.
int append_null_reference(sd_bus_message *m);
// A node's parent: the desktop for the program itself.
int append_parent(sd_bus_message *m, const Node &node);
// Replies with a node's reference, or the null one.
int reply_reference(sd_bus_message *call, const std::optional<Node> &node);
