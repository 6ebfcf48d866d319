// Owning handles for sd-bus objects.
#pragma once

#include <systemd/sd-bus.h>

#include <memory>

struct BusUnref {
    // Closes without flushing: a flush waits for the other end.
    void operator()(sd_bus *bus) const { sd_bus_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message *m) const { sd_bus_message_unref(m); }
};
struct SlotUnref {
    void operator()(sd_bus_slot *slot) const { sd_bus_slot_unref(slot); }
};
using BusHandle = std::unique_ptr<sd_bus, BusUnref>;
using MessageHandle = std::unique_ptr<sd_bus_message, MessageUnref>;
using SlotHandle = std::unique_ptr<sd_bus_slot, SlotUnref>;

// How long the program waits for any answer from a bus; it never waits in
// a call, it only stops waiting then.
inline constexpr uint64_t CALL_TIMEOUT_USEC = 5'000'000;
