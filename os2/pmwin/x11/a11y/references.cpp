/*
 * Appends object references to messages under the program's own bus name, or the desktop's for the
 * root's parent. Errors from sd-bus go back to the caller as negative numbers.
 */
#include "references.h"

#include "accessible_tree.h"
#include "bus.h"
#include "sd_handles.h"

int append_reference(sd_bus_message *m, const Node &node)
{
    return sd_bus_message_append(m, "(so)", a11y_own_name(), path_of(node).c_str());
}

int append_null_reference(sd_bus_message *m) { return sd_bus_message_append(m, "(so)", a11y_own_name(), NULL_PATH); }

int append_parent(sd_bus_message *m, const Node &node)
{
    if (node.kind == NodeKind::Application) {
        const Reference &desktop = a11y_desktop();
        // An empty path means that no desktop is known, and the root then has the null parent.
        if (desktop.path.empty()) return append_null_reference(m);
        return sd_bus_message_append(m, "(so)", desktop.name.c_str(), desktop.path.c_str());
    }
    std::optional<Node> parent = parent_of(node);
    return parent ? append_reference(m, *parent) : append_null_reference(m);
}

int reply_reference(sd_bus_message *call, const std::optional<Node> &node)
{
    sd_bus_message *reply = nullptr;
    int r = sd_bus_message_new_method_return(call, &reply);
    if (r < 0) return r;
    // The handle drops this reference on every return below, after a failed append as well as
    // after sending.
    MessageHandle owned(reply);
    r = node ? append_reference(reply, *node) : append_null_reference(reply);
    if (r < 0) return r;
    // Without a bus given, sd-bus uses the one the message belongs to.
    return sd_bus_send(nullptr, reply, nullptr);
}
