// The test's own connection to its X server: it finds the program's windows
// by their names and tells where windows lie and what lies under a point,
// as a user's tools would see them. Coordinates are the root's (pixels from
// the top-left corner, y downwards).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Xlib's display and window id, named without its header: its macros (None,
// Bool, Status) clash with names in GoogleTest.
struct _XDisplay;
using Display = _XDisplay;
using XWindowId = unsigned long;
inline constexpr XWindowId NO_WINDOW = 0;

struct RootRect {
    int x = 0, y = 0, cx = 0, cy = 0;

    int right() const { return x + cx; }
    int bottom() const { return y + cy; }
    int centre_x() const { return x + cx / 2; }
    int centre_y() const { return y + cy / 2; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool operator==(const RootRect &) const = default;
};

std::string describe(const RootRect &rect);

// The process that says it made a window (_NET_WM_PID), if it says so.
std::optional<pid_t> window_owner(Display *display, XWindowId window);

class XClient {
public:
    // Connects to the display; connected() tells whether that worked.
    explicit XClient(const std::string &display);
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool connected() const { return display_ != nullptr; }
    Display *display() const { return display_; }
    RootRect root() const;

    // The viewable window that process pid named so (WM_NAME), on the root
    // or in a window manager's frame; NO_WINDOW when there is none.
    XWindowId top_level(pid_t pid, const std::string &name) const;
    // Where a window lies on the root; nothing once it is gone.
    std::optional<RootRect> place(XWindowId window) const;
    // The innermost mapped window at a point, input-only windows included.
    XWindowId window_at(int x, int y) const;
    bool input_only(XWindowId window) const;
    // NO_WINDOW for the root or a window that is gone.
    XWindowId parent(XWindowId window) const;
    // Bottom-most first.
    std::vector<XWindowId> children(XWindowId window) const;
    // Gives the keyboard to the root, as when the user turns to another
    // program.
    void focus_root() const;
    // The window that has the keyboard.
    XWindowId focus() const;
    // Asks the window's program to close it, as a window manager's close
    // button does (WM_DELETE_WINDOW).
    void ask_to_close(XWindowId window) const;

private:
    std::optional<pid_t> owner(XWindowId window) const;
    bool viewable(XWindowId window) const;

    Display *display_ = nullptr;
};
