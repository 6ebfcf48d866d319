// A method's reply built piece by piece: the first piece that fails makes
// the whole reply fail, and sd-bus answers the caller with that error.
#pragma once

#include <systemd/sd-bus.h>

#include "sd_handles.h"

class Reply {
public:
    explicit Reply(sd_bus_message *call)
    {
        sd_bus_message *m = nullptr;
        status_ = sd_bus_message_new_method_return(call, &m);
        message_.reset(m);
    }
    // Adds to the reply with the sd-bus call given, unless one failed.
    template <typename Add> Reply &add(Add add)
    {
        if (status_ >= 0) status_ = add(message_.get());
        return *this;
    }
    int send() { return status_ < 0 ? status_ : sd_bus_send(nullptr, message_.get(), nullptr); }

private:
    MessageHandle message_;
    int status_ = 0;
};
