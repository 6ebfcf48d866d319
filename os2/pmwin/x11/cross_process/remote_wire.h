// The client messages of the protocol between processes on the layer. A
// message is sent (XSendEvent, no event mask) to the X window of the core
// window it is for, which reaches the process that made that window.
//   send:  serial, reply window, msg, mp1, mp2
//   post:  msg, mp1, mp2
//   reply: serial, result (to the sender's reply window)
// Parameters and results are 32-bit values.
#pragma once

#include <optional>

#include "xlib.h"

#include "os2def.h"

enum class WireKind { Send, Post, Reply };

struct WireMessage {
    WireKind kind = WireKind::Post;
    XWindow to = None;       // the window it is for, or the reply window
    ULONG serial = 0;        // a send and its reply
    XWindow reply_to = None; // a send's: where its reply goes
    USHORT msg = 0;          // a send's or a post's
    ULONG mp1 = 0, mp2 = 0;
    ULONG result = 0; // a reply's
};

// The protocol's message types, interned before Xlib may ask a predicate
// (which must not make requests) about an event.
struct WireAtoms {
    Atom send, post, reply;
};
WireAtoms wire_atoms();

// An event is the protocol's when it is a client message of its types.
bool is_wire_event(const XEvent &event, const WireAtoms &atoms);
std::optional<WireMessage> wire_read(const XEvent &event);
// Queues the message for the server; whether its window still exists shows
// only in the server's errors.
void wire_write(const WireMessage &message);
