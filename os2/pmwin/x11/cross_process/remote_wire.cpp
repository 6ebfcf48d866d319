/*
 * Turns the protocol's messages into X client messages and back. wire_write puts a message's
 * fields into the five data slots in an order that depends on its kind, and wire_read takes them
 * out in that same order, so the two must change together. Both get the message types from
 * wire_atoms, and wire_read lets is_wire_event turn away other events before it looks at the data.
 */
#include "remote_wire.h"

#include "display.h"

namespace {

// Xlib widens each 32-bit slot to a signed long, so 0xFFFFFFFF may arrive as -1; the cast brings
// back 0xFFFFFFFF.
ULONG long_at(const XClientMessageEvent &event, int k) { return static_cast<ULONG>(event.data.l[k]); }

} // namespace

WireAtoms wire_atoms() { return WireAtoms{x_atom("_PMWIN_SEND"), x_atom("_PMWIN_POST"), x_atom("_PMWIN_REPLY")}; }

bool is_wire_event(const XEvent &event, const WireAtoms &atoms)
{
    if (event.type != ClientMessage || event.xclient.format != 32) return false;
    Atom type = event.xclient.message_type;
    return type == atoms.send || type == atoms.post || type == atoms.reply;
}

std::optional<WireMessage> wire_read(const XEvent &event)
{
    WireAtoms atoms = wire_atoms();
    if (!is_wire_event(event, atoms)) return std::nullopt;
    const XClientMessageEvent &c = event.xclient;
    WireMessage m;
    m.to = c.window;
    if (c.message_type == atoms.send) {
        m.kind = WireKind::Send;
        m.serial = long_at(c, 0);
        m.reply_to = long_at(c, 1);
        m.msg = static_cast<USHORT>(long_at(c, 2));
        m.mp1 = long_at(c, 3);
        m.mp2 = long_at(c, 4);
    } else if (c.message_type == atoms.post) {
        m.kind = WireKind::Post;
        m.msg = static_cast<USHORT>(long_at(c, 0));
        m.mp1 = long_at(c, 1);
        m.mp2 = long_at(c, 2);
    } else {
        // Only a reply is left here, as is_wire_event let just the three types through.
        m.kind = WireKind::Reply;
        m.serial = long_at(c, 0);
        m.result = long_at(c, 1);
    }
    return m;
}

void wire_write(const WireMessage &m)
{
    WireAtoms atoms = wire_atoms();
    XEvent event{};
    XClientMessageEvent &c = event.xclient;
    c.type = ClientMessage;
    c.window = m.to;
    c.format = 32;
    // Slots that a kind leaves unused go out as 0: a post fills three, a reply two.
    ULONG values[5] = {};
    switch (m.kind) {
    case WireKind::Send:
        c.message_type = atoms.send;
        values[0] = m.serial;
        values[1] = static_cast<ULONG>(m.reply_to);
        values[2] = m.msg;
        values[3] = m.mp1;
        values[4] = m.mp2;
        break;
    case WireKind::Post:
        c.message_type = atoms.post;
        values[0] = m.msg;
        values[1] = m.mp1;
        values[2] = m.mp2;
        break;
    case WireKind::Reply:
        c.message_type = atoms.reply;
        values[0] = m.serial;
        values[1] = m.result;
        break;
    }
    for (int k = 0; k < 5; ++k)
        c.data.l[k] = static_cast<long>(values[k]);
    XSendEvent(x_display(), m.to, False, NoEventMask, &event);
}
