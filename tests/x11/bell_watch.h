// The X server's bell, which the program's alarm rings, heard from outside
// the program: the XKEYBOARD extension tells every client that asks of each
// bell that any client rings.
#pragma once

#include <string>

#include "x_client.h"

class BellWatch {
public:
    explicit BellWatch(const std::string &display);
    ~BellWatch();
    BellWatch(const BellWatch &) = delete;
    BellWatch &operator=(const BellWatch &) = delete;

    // False without the server's XKEYBOARD.
    bool listening() const { return listening_; }
    // The bells rung since the watch began, as far as the server has told.
    int rung();

private:
    Display *display_ = nullptr;
    bool listening_ = false;
    int first_event_ = 0;
    int rung_ = 0;
};
