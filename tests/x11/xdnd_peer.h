// A desktop application written by hand on the drag-and-drop protocol: a
// window that announces drops through a proxy window of another
// connection, answers every position as it was told and records what comes
// to it. It serves its proxy on a thread of its own.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "x_client.h"

class XdndPeer {
public:
    XdndPeer(const std::string &display, const RootRect &place, bool accepts);
    ~XdndPeer();
    XdndPeer(const XdndPeer &) = delete;
    XdndPeer &operator=(const XdndPeer &) = delete;

    bool ready() const { return window_ != NO_WINDOW; }
    // The window that announces drops.
    XWindowId window() const { return window_; }
    // The names of the protocol's messages that reached the proxy, in order.
    std::vector<std::string> messages() const;
    // What reached the announcing window itself: nothing, through a proxy.
    int messages_at_window() const;
    // The text/plain of a drop, fetched from its source.
    std::optional<std::string> dropped() const;

private:
    void serve();
    void on_message(const void *event);

    Display *window_display_ = nullptr; // the announcing window's connection
    Display *proxy_display_ = nullptr;  // the proxy's, served by the thread
    XWindowId window_ = NO_WINDOW, proxy_ = NO_WINDOW;
    bool accepts_;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::vector<std::string> messages_;
    std::optional<std::string> dropped_;
    std::thread thread_;
};
