// A private X server for tests: Xvfb with one 1280x1024 screen of 24 bits,
// on a display number it picks itself, reachable only through its local
// socket. No window manager runs on it.
#pragma once

#include <sys/types.h>

#include <string>

class Xvfb {
public:
    // Starts the server and waits until it takes connections.
    Xvfb();
    // Ends the server.
    ~Xvfb();
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    // False when the server could not be started (the reason is on stderr).
    bool running() const { return !display_.empty(); }
    // The name to put into DISPLAY, for example ":5".
    const std::string &display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};
