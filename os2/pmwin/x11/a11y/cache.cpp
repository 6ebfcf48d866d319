/*
 * Registers a cache object on the bus whose GetItems answers with an empty array.
 */
#include "cache.h"

namespace {

int get_items(sd_bus_message *call, void *, sd_bus_error *)
{
    sd_bus_message *reply = nullptr;
    int r = sd_bus_message_new_method_return(call, &reply);
    if (r < 0) return r;
    // Opening and closing the array with nothing between still puts its element type in the reply,
    // which D-Bus demands of an empty array.
    if ((r = sd_bus_message_open_container(reply, 'a', "((so)(so)(so)iiassusau)")) >= 0 &&
        (r = sd_bus_message_close_container(reply)) >= 0)
        r = sd_bus_send(nullptr, reply, nullptr);
    // Sending takes its own reference, so this one is dropped on success and failure alike.
    sd_bus_message_unref(reply);
    return r;
}

const sd_bus_vtable CACHE[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", get_items, 0),
    SD_BUS_SIGNAL("AddAccessible", "((so)(so)(so)iiassusau)", 0),
    SD_BUS_SIGNAL("RemoveAccessible", "(so)", 0),
    SD_BUS_VTABLE_END,
};

} // namespace

bool add_cache_object(sd_bus *bus)
{
    return sd_bus_add_object_vtable(bus, nullptr, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", CACHE, nullptr) >= 0;
}
