#include "objects.h"

#include "accessible_tree.h"
#include "cache.h"
#include "interfaces.h"

namespace {

const Interface *const INTERFACES[] = {
    &accessible_interface, &application_interface,   &component_interface, &action_interface,
    &text_interface,       &editable_text_interface, &selection_interface,
};

// The node the last lookup found. sd-bus calls the handler right after
// the lookup for the same path, on this thread, so one place holds it.
Node found;

int find(sd_bus *, const char *path, const char *, void *userdata, void **ret, sd_bus_error *)
{
    const auto *interface = static_cast<const Interface *>(userdata);
    std::optional<Node> node = parse_path(path);
    if (!node || !exists(*node) || !interface->offered(*node)) return 0;
    found = *node;
    *ret = &found;
    return 1;
}

} // namespace

std::vector<const char *> interfaces_of(const Node &node)
{
    std::vector<const char *> out;
    for (const Interface *interface : INTERFACES)
        if (interface->offered(node)) out.push_back(interface->name);
    return out;
}

bool a11y_add_objects(sd_bus *bus)
{
    for (const Interface *interface : INTERFACES) {
        // The root's path is one of those under the prefix too.
        if (sd_bus_add_fallback_vtable(bus, nullptr, NODE_PREFIX, interface->name, interface->vtable, find,
                                       const_cast<Interface *>(interface)) < 0)
            return false;
    }
    return add_cache_object(bus);
}
