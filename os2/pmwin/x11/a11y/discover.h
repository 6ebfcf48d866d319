// Where the accessibility bus is, as every desktop program finds it: the
// variable AT_SPI_BUS_ADDRESS, else the root window's AT_SPI_BUS property,
// else the session bus's org.a11y.Bus, which is asked without waiting.
#pragma once

#include <functional>
#include <string>

#include "sd_handles.h"

// The address if it is known at once; empty otherwise.
std::string a11y_address_at_hand();
// Asks the session bus; `found` gets the address once it answers (never
// when it does not). The session bus is returned for polling, and is
// closed by the caller once the answer came; nullptr without one.
BusHandle ask_session_bus(std::function<void(const std::string &)> found);
