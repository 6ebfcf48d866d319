// Another program's clipboard, as the test's own X client: it offers a text
// as the display's CLIPBOARD selection, or fetches what the selection's
// owner offers. Its connection is its own, served by its own thread while
// it offers.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

struct _XDisplay;

class ClipboardPeer {
public:
    explicit ClipboardPeer(const std::string &display);
    ~ClipboardPeer();
    ClipboardPeer(const ClipboardPeer &) = delete;
    ClipboardPeer &operator=(const ClipboardPeer &) = delete;

    // Takes the selection and answers every request for it with text,
    // until another program takes it; false when it cannot be taken.
    bool offer(const std::string &text);
    // Whether this peer still holds the selection.
    bool offering() const { return offering_; }
    // What the selection's owner gives as text; nothing when it has none or
    // does not answer within a few seconds.
    std::optional<std::string> fetch();

private:
    void serve();

    _XDisplay *display_ = nullptr;
    unsigned long window_ = 0;
    std::string text_;
    std::atomic<bool> offering_{false};
    std::atomic<bool> stop_{false};
    std::thread server_;
};
