// A pmpeer process on the test's X server: it shows one window and prints
// the messages it receives (tools/README.md). The peer is killed at the end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "pmwin.h"
#include "printing_child.h"

// A place on the desktop, in pixels from its bottom-left corner.
struct DesktopPlace {
    LONG x = 0, y = 0, cx = 0, cy = 0;
    POINTL centre() const { return POINTL{x + cx / 2, y + cy / 2}; }
};

class Peer {
public:
    // Starts pmpeer with these options on the display and waits until its
    // window shows; ready() is false (and the test has failed) otherwise.
    Peer(const std::string &display, const std::vector<std::string> &options);
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    bool ready() const { return ready_; }
    HWND frame() const { return frame_; }
    HWND client() const { return client_; }
    // NULLHANDLE unless started with --control.
    HWND control() const { return control_; }
    pid_t pid() const { return child_.pid(); }
    const DesktopPlace &client_place() const { return client_place_; }
    const DesktopPlace &control_place() const { return control_place_; }

    // Waits for the next line the peer prints that begins with prefix and
    // gives it; empty (and a test failure) when none comes. The bound only
    // keeps a broken peer from hanging the tests.
    std::string await_line(const std::string &prefix) { return child_.await_line(prefix); }
    // The next such line if one is already printed or comes within ms.
    bool line_within(const std::string &prefix, int ms, std::string &line)
    {
        return child_.line_within(prefix, ms, line);
    }
    // Ends the peer now, as a crash would.
    void kill_now() { child_.kill_now(); }
    // Closes the peer's window, which ends it as a program ends; false (and
    // the peer killed) when it has not ended within the bound.
    bool close_and_wait();
    // Waits for the peer to end, closed by other means: true when it exited
    // with 0; false (and the peer killed) when it did not end within the
    // bound.
    bool wait_for_clean_exit() { return child_.wait_for_clean_exit(); }

private:
    PrintingChild child_;
    bool ready_ = false;
    HWND frame_ = NULLHANDLE, client_ = NULLHANDLE, control_ = NULLHANDLE;
    DesktopPlace client_place_, control_place_;
};
