/*
 * Builds AT-SPI event signals and queues them on the accessibility bus. A caller wraps the event's
 * value with one of the three small makers and passes it to emit, which writes it as a variant
 * between the details and the properties. Events are best effort: emit returns nothing, and one
 * that cannot be built or sent is dropped.
 */
#include "signals.h"

#include "bus.h"
#include "references.h"
#include "sd_handles.h"

namespace {

int append_value(sd_bus_message *m, const EventValue &value)
{
    switch (value.type) {
    case EventValue::Type::Number:
        return sd_bus_message_append(m, "v", "i", value.number);
    case EventValue::Type::Text:
        return sd_bus_message_append(m, "v", "s", value.text.c_str());
    case EventValue::Type::Object: {
        // The variant is opened by hand so that append_reference can write its content; the other
        // types fit in one append call.
        int r = sd_bus_message_open_container(m, 'v', "(so)");
        if (r >= 0) r = append_reference(m, value.object);
        if (r >= 0) r = sd_bus_message_close_container(m);
        return r;
    }
    }
    return -EINVAL;
}

} // namespace

EventValue number_value(int32_t number) { return EventValue{EventValue::Type::Number, number, {}, {}}; }

EventValue text_value(std::string text) { return EventValue{EventValue::Type::Text, 0, std::move(text), {}}; }

EventValue object_value(const Node &node) { return EventValue{EventValue::Type::Object, 0, {}, node}; }

void emit(const Node &source, const char *family, const char *member, const char *detail, int32_t detail1,
          int32_t detail2, const EventValue &value)
{
    // Without a bus there is no one to tell, so callers need not test for one.
    sd_bus *bus = a11y_bus();
    if (bus == nullptr) return;
    const std::string interface = std::string("org.a11y.atspi.Event.") + family;
    sd_bus_message *signal = nullptr;
    if (sd_bus_message_new_signal(bus, &signal, path_of(source).c_str(), interface.c_str(), member) < 0) return;
    // Owns the signal from here, so each return releases it; sd-bus keeps its own reference to a
    // queued message.
    MessageHandle owned(signal);
    // The last part is a dictionary of the source's properties, which the
    // program leaves for the client to ask for.
    if (sd_bus_message_append(signal, "sii", detail, detail1, detail2) < 0 || append_value(signal, value) < 0 ||
        sd_bus_message_append(signal, "a{sv}", 0) < 0)
        return;
    // Queued without waiting: what the socket does not take now goes later.
    sd_bus_send(bus, signal, nullptr);
}
