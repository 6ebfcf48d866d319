// A private D-Bus session with the desktop's accessibility bus in it, and
// a screen reader's view of it: pyatspi (a11y_reader.py) under Debian's
// own Python, started by dbus-run-session with a configuration of the
// test's own, so that nothing of the machine's settings changes what it
// reads. The program under test joins the session by its address.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "temptree.h"

class ReaderSession {
public:
    // The session's files go under dir of the tree.
    ReaderSession(const TempTree &tree, const std::string &dir, const std::string &display);
    ~ReaderSession();
    ReaderSession(const ReaderSession &) = delete;
    ReaderSession &operator=(const ReaderSession &) = delete;

    // Empty when the reader did not start (and a failure).
    const std::string &address() const { return address_; }
    // The reader's answer to a command, without its "end"; a failure when
    // none comes in time.
    std::vector<std::string> ask(const std::string &command);
    // Waits for an event line that begins with prefix (after "event "),
    // among those heard since the last forget_events; false (and nothing
    // added to a failure) when none comes within the limit.
    bool heard(const std::string &prefix, std::chrono::milliseconds limit = std::chrono::seconds(20));
    // The events heard so far, for failure messages.
    std::string events() const;
    void forget_events() { events_.clear(); }
    // What the session's daemons and the reader wrote to standard error.
    std::string errors() const;

private:
    // Reads what the reader printed until the deadline or a line that
    // `done` takes; events go to events_.
    bool read_until(std::chrono::steady_clock::time_point deadline,
                    const std::function<bool(const std::string &)> &done);

    const TempTree &tree_;
    std::string relative_, dir_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string pending_, address_;
    std::vector<std::string> events_;
};
