#include "bus.h"

#include <time.h>

#include <algorithm>
#include <climits>

#include "discover.h"
#include "node.h"
#include "objects.h"
#include "sd_handles.h"
#include "watch.h"

namespace {

// Messages read at most from one bus in one go, so that a client that
// floods the bus cannot keep the window from its own input.
constexpr int MESSAGES_AT_ONCE = 64;

bool begun = false;
BusHandle session;         // while the accessibility bus's address is asked for
std::string found_address; // the session bus's answer, taken once it is processed
BusHandle accessibility;
bool registered = false; // the program's name is known and it has asked to be on the desktop
std::string own_name;
// The registry's desktop until it names the one that holds the program.
Reference desktop{"org.a11y.atspi.Registry", ROOT_PATH};

int embedded(sd_bus_message *reply, void *, sd_bus_error *)
{
    const char *name = nullptr, *path = nullptr;
    if (sd_bus_message_is_method_error(reply, nullptr)) return 0;
    if (sd_bus_message_read(reply, "(so)", &name, &path) < 0) return 0;
    desktop = Reference{name, path};
    return 0;
}

// The registry takes the program's name and root from the call's body, so
// the name must be known first: the answer to the call that follows the
// bus's Hello tells that it is.
int named(sd_bus_message *reply, void *, sd_bus_error *)
{
    const char *unique = nullptr;
    if (sd_bus_message_is_method_error(reply, nullptr) || sd_bus_get_unique_name(accessibility.get(), &unique) < 0)
        return 0;
    own_name = unique;
    // Clients may find the program as soon as the registry has it, before
    // its answer comes here: changes are told from now on.
    registered = true;
    watch_begin();
    sd_bus_message *call = nullptr;
    if (sd_bus_message_new_method_call(accessibility.get(), &call, "org.a11y.atspi.Registry", ROOT_PATH,
                                       "org.a11y.atspi.Socket", "Embed") < 0)
        return 0;
    MessageHandle owned(call);
    if (sd_bus_message_append(call, "(so)", unique, ROOT_PATH) < 0) return 0;
    sd_bus_call_async(accessibility.get(), nullptr, call, embedded, nullptr, CALL_TIMEOUT_USEC);
    return 0;
}

void open_accessibility_bus(const std::string &address)
{
    sd_bus *raw = nullptr;
    if (sd_bus_new(&raw) < 0) return;
    BusHandle bus(raw);
    // The bus is the user's own: its clients may call every method, and
    // each method checks what it is given.
    if (sd_bus_set_address(raw, address.c_str()) < 0 || sd_bus_set_bus_client(raw, 1) < 0 ||
        sd_bus_set_trusted(raw, 1) < 0 || sd_bus_start(raw) < 0 || !a11y_add_objects(raw))
        return;
    if (sd_bus_call_method_async(raw, nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                 "GetId", named, nullptr, "") < 0)
        return;
    accessibility = std::move(bus);
}

// False once the bus is gone; `any` tells whether something came.
bool process(sd_bus *bus, bool &any)
{
    for (int k = 0; k < MESSAGES_AT_ONCE; ++k) {
        int r = sd_bus_process(bus, nullptr);
        if (r < 0) return false;
        if (r == 0) return true;
        any = true;
    }
    return true;
}

uint64_t now_usec()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

int ms_until(sd_bus *bus, int wait_ms)
{
    uint64_t deadline = 0;
    if (bus == nullptr || sd_bus_get_timeout(bus, &deadline) < 0 || deadline == UINT64_MAX) return wait_ms;
    const uint64_t now = now_usec();
    const uint64_t left = deadline > now ? (deadline - now + 999) / 1000 : 0;
    const int ms = static_cast<int>(std::min<uint64_t>(left, INT_MAX));
    return wait_ms < 0 ? ms : std::min(ms, wait_ms);
}

} // namespace

void a11y_connect()
{
    if (begun) return;
    begun = true;
    std::string address = a11y_address_at_hand();
    if (!address.empty()) {
        open_accessibility_bus(address);
        return;
    }
    session = ask_session_bus([](const std::string &address) { found_address = address; });
}

void a11y_disconnect()
{
    registered = false;
    watch_end();
    accessibility.reset();
    session.reset();
}

int a11y_poll_fds(pollfd *fds, int room)
{
    int count = 0;
    for (sd_bus *bus : {session.get(), accessibility.get()}) {
        if (bus == nullptr || count == room) continue;
        const int fd = sd_bus_get_fd(bus), events = sd_bus_get_events(bus);
        if (fd < 0 || events < 0) continue;
        fds[count++] = pollfd{fd, static_cast<short>(events), 0};
    }
    return count;
}

int a11y_wait_ms(int wait_ms) { return ms_until(accessibility.get(), ms_until(session.get(), wait_ms)); }

bool a11y_process()
{
    bool any = false;
    if (session != nullptr && !process(session.get(), any)) session.reset();
    if (!found_address.empty()) {
        session.reset();
        open_accessibility_bus(found_address);
        found_address.clear();
    }
    if (accessibility != nullptr && !process(accessibility.get(), any)) a11y_disconnect();
    return any;
}

sd_bus *a11y_bus() { return registered ? accessibility.get() : nullptr; }

const char *a11y_own_name() { return own_name.c_str(); }

const Reference &a11y_desktop() { return desktop; }
