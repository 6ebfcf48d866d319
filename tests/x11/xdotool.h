// Input as a user gives it, sent to the test's X server by xdotool: the
// pointer moves to a place on the root and clicks, keys are pressed by
// their X names (Return, Escape, shift+End) and texts typed.
#pragma once

#include <string>
#include <utility>
#include <vector>

class XInput {
public:
    explicit XInput(std::string display) : display_(std::move(display)) {}

    // Each answers whether xdotool did it.
    bool click(int x, int y) const;
    bool double_click(int x, int y) const;
    bool keys(const std::vector<std::string> &names) const;
    bool type(const std::string &text) const;

private:
    bool run(std::vector<std::string> args) const;

    std::string display_;
};
