// The connection to the accessibility bus. It is made once the program
// first waits for input, without waiting for any answer: each call from
// here is asynchronous, and the program goes on while the bus is slow or
// silent. Everything runs on the window thread, from the driver's waits.
#pragma once

#include <poll.h>

#include <string>

#include <systemd/sd-bus.h>

// Begins looking for the bus; once only, and nothing happens without one.
void a11y_connect();
void a11y_disconnect();

// The descriptors to wait on beside the display's, with their events;
// how many were written (at most room).
int a11y_poll_fds(pollfd *fds, int room);
// The wait's bound in milliseconds (-1 for none), shortened so that the
// bus's next deadline is kept.
int a11y_wait_ms(int wait_ms);
// Reads and answers what came from the bus, a bounded number of messages;
// true when there was any.
bool a11y_process();

// The connection once the program has asked to be on the desktop; nullptr
// before, and after the bus went away.
sd_bus *a11y_bus();
// The program's unique name there.
const char *a11y_own_name();
// The desktop that holds the program, as the registry gave it.
struct Reference {
    std::string name;
    std::string path;
};
const Reference &a11y_desktop();
