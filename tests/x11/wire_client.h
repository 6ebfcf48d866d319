// A client of the display that does not run on the layer and speaks its
// message protocol by hand (docs/x11-driver.md, "Messages between
// processes"): it posts and sends to any program's X window whatever it
// likes, as any other program on the display can.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "x_client.h"

class WireClient {
public:
    explicit WireClient(const std::string &display);
    ~WireClient();
    WireClient(const WireClient &) = delete;
    WireClient &operator=(const WireClient &) = delete;

    bool connected() const { return display_ != nullptr; }
    // _PMWIN_POST: msg, mp1, mp2.
    void post(XWindowId to, unsigned msg, unsigned long mp1, unsigned long mp2);
    // _PMWIN_SEND: serial, reply window, msg, mp1, mp2; then the result of
    // the _PMWIN_REPLY that carries its serial, or nothing when none came
    // within the limit (a program that died or hangs).
    std::optional<unsigned long> send(XWindowId to, unsigned msg, unsigned long mp1, unsigned long mp2,
                                      std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    Display *display_ = nullptr;
    XWindowId reply_window_ = NO_WINDOW;
    unsigned long serial_ = 0;
};
