// A window manager on the test's X server, run as a user runs it: it
// reparents the program's windows into frames of its own, places them and
// tells them so in its own way. It is ended with the test.
//
// It runs with a configuration of the test's own, in a directory of the
// test's own that is also its home and every XDG directory it reads, on a
// PATH with no program in it: it sets no wallpaper and starts no other
// program, and nothing of the machine's or a user's configuration can
// change what it does.
#pragma once

#include <sys/types.h>

#include <string>

#include "x_client.h"

class WindowManager {
public:
    // Starts the program (openbox, fluxbox) with its configuration and home
    // in dir, an empty directory, and waits until it manages the root;
    // running() tells whether it does.
    WindowManager(const XClient &x, const std::string &display, const std::string &program, const std::string &dir);
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool running() const { return managing_; }

private:
    pid_t pid_ = -1;
    bool managing_ = false;
};
