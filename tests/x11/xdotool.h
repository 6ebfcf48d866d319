// Input as a user gives it, sent to the test's X server by xdotool: the
// pointer moves to a place on the root and clicks or drags, keys are
// pressed by their X names (Return, Escape, shift+End) and texts typed; and
// what a user asks of the window manager: move, size, minimise or bring
// back a window (xdotool asks as a task bar or a client list does).
#pragma once

#include <string>
#include <utility>
#include <vector>

class XInput {
public:
    explicit XInput(std::string display) : display_(std::move(display)) {}

    // Each answers whether xdotool did it.
    bool click(int x, int y) const;
    // Clicks again and again at one place, each a while after the last.
    bool clicks(int x, int y, int count) const;
    bool double_click(int x, int y) const;
    // Turns the wheel over a point, notches away from the user (down) or,
    // with a negative count, towards them (up).
    bool wheel(int x, int y, int notches) const;
    bool keys(const std::vector<std::string> &names) const;
    // With no delay, the keys come in one burst, as from a fast typist.
    bool type(const std::string &text, int delay_ms = 12) const;
    // A button (the first unless told) held down from one point to the
    // other.
    bool drag(int x0, int y0, int x1, int y1, int button = 1) const;
    // A drag in steps, each waited for: the button pressed at a point, the
    // pointer moved while it is held, and let go where the pointer is. A
    // move must go elsewhere: xdotool waits long for a move to where the
    // pointer already is.
    bool press(int x, int y, int button) const;
    bool move(int x, int y) const;
    bool release(int button) const;

    bool move_window(unsigned long window, int x, int y) const;
    bool size_window(unsigned long window, int cx, int cy) const;
    bool minimise_window(unsigned long window) const;
    bool activate_window(unsigned long window) const;

private:
    bool run(std::vector<std::string> args) const;

    std::string display_;
};
