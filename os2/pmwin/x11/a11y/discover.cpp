/*
 * Finds the accessibility bus's address, either at once from the environment or the X root window,
 * or later through a call to the session bus. In the second case the caller must keep processing
 * the returned bus, for only then does address_reply run and hand the address to on_found.
 */
#include "discover.h"

#include <cstdlib>
#include <cstring>

#include "display.h"

namespace {

// There is one callback for the whole process, so a second question replaces the first one's.
std::function<void(const std::string &)> on_found;

int address_reply(sd_bus_message *reply, void *, sd_bus_error *)
{
    const char *address = nullptr;
    if (sd_bus_message_is_method_error(reply, nullptr)) return 0;
    if (sd_bus_message_read(reply, "s", &address) < 0 || address == nullptr || *address == '\0') return 0;
    if (on_found) on_found(address);
    return 0;
}

} // namespace

std::string a11y_address_at_hand()
{
    if (const char *address = getenv("AT_SPI_BUS_ADDRESS"); address != nullptr && *address != '\0') return address;
    Display *display = x_display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string address;
    if (XGetWindowProperty(display, x_host().root, x_atom("AT_SPI_BUS"), 0, 1024, False, XA_STRING, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_STRING && format == 8 && data != nullptr)
        address.assign(reinterpret_cast<const char *>(data), strnlen(reinterpret_cast<const char *>(data), count));
    if (data != nullptr) XFree(data);
    return address;
}

BusHandle ask_session_bus(std::function<void(const std::string &)> found)
{
    // Without a session bus there is no accessibility bus to ask for.
    const char *session = getenv("DBUS_SESSION_BUS_ADDRESS");
    if (session == nullptr || *session == '\0') return nullptr;
    sd_bus *raw = nullptr;
    if (sd_bus_new(&raw) < 0) return nullptr;
    // From here the handle owns the connection, so each early return below releases it.
    BusHandle bus(raw);
    if (sd_bus_set_address(raw, session) < 0 || sd_bus_set_bus_client(raw, 1) < 0 || sd_bus_start(raw) < 0)
        return nullptr;
    sd_bus_message *call = nullptr;
    if (sd_bus_message_new_method_call(raw, &call, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress") < 0)
        return nullptr;
    MessageHandle owned(call);
    // The call's slot is the bus's own, and goes with it.
    if (sd_bus_call_async(raw, nullptr, call, address_reply, nullptr, CALL_TIMEOUT_USEC) < 0) return nullptr;
    // Setting this after the call is in time: replies are dispatched only when the caller
    // processes the bus.
    on_found = std::move(found);
    return bus;
}
