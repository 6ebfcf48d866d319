/*
 * Makes real pointer and keyboard input by running the xdotool command, one process for each call.
 * The methods build an argument list and pass it to run, which waits for the process, so calls
 * take effect in the order they are made. Steps that belong together, such as a move and its
 * click, are chained in one command line. True means that xdotool exited with 0, not that the
 * program has reacted, so a test still has to wait for the effect.
 */
#include "xdotool.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "exec_args.h"

extern char **environ;

namespace {

// Far below the driver's double-click time, so that two clicks count as one
// double-click even on a loaded machine.
constexpr const char *DOUBLE_CLICK_GAP_MS = "60";

} // namespace

bool XInput::run(std::vector<std::string> args) const
{
    args.insert(args.begin(), "xdotool");
    std::vector<char *> argv = exec_args(args);
    // The child gets just these two variables, so a DISPLAY of the user's own cannot send the
    // input to another server.
    std::vector<std::string> env = {"DISPLAY=" + display_, "PATH=/usr/bin:/bin"};
    std::vector<char *> envp = exec_args(env);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    // A signal may interrupt the wait, which is then taken up again; any other error counts as
    // failure.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // An xdotool killed by a signal has no exit status of its own and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XInput::click(int x, int y) const
{
    // The move is waited for, so that the button does not go down at the old position.
    return run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
}

// One move, waited for, then the clicks: a move --sync to where the pointer
// already is would wait for motion that never comes.
bool XInput::clicks(int x, int y, int count) const
{
    // The clicks are 250 ms apart, over four times the gap that double_click uses.
    return run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", std::to_string(count),
                "--delay", "250", "1"});
}

bool XInput::double_click(int x, int y) const
{
    return run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", "2", "--delay",
                DOUBLE_CLICK_GAP_MS, "1"});
}

// X reports the wheel as buttons 4 (up) and 5 (down).
bool XInput::wheel(int x, int y, int notches) const
{
    // The sign picks the direction and the size the number of clicks: -3 clicks button 4 three
    // times, 2 clicks button 5 twice.
    return run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat",
                std::to_string(notches < 0 ? -notches : notches), "--delay", "50", notches < 0 ? "4" : "5"});
}

bool XInput::keys(const std::vector<std::string> &names) const
{
    // Modifiers that are held down are released while the keys are sent, so they cannot change
    // their meaning. Several names are pressed one after another.
    std::vector<std::string> args = {"key", "--clearmodifiers"};
    args.insert(args.end(), names.begin(), names.end());
    return run(args);
}

bool XInput::type(const std::string &text, int delay_ms) const
{
    return run({"type", "--clearmodifiers", "--delay", std::to_string(delay_ms), text});
}

bool XInput::drag(int x0, int y0, int x1, int y1, int button) const
{
    // Moves on the way, as a hand makes them, so that the program sees the
    // button held while the pointer travels.
    int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const std::string held = std::to_string(button);
    // The whole drag is one command, with the button down from the first point to the last. From
    // 100,100 to 300,200 the pointer stops at 200,150 on the way, and each pause of 0.05 seconds
    // gives the program time to take in the step before.
    return run({"mousemove",
                "--sync",
                std::to_string(x0),
                std::to_string(y0),
                "mousedown",
                held,
                "sleep",
                "0.05",
                "mousemove",
                "--sync",
                std::to_string(mx),
                std::to_string(my),
                "sleep",
                "0.05",
                "mousemove",
                "--sync",
                std::to_string(x1),
                std::to_string(y1),
                "sleep",
                "0.05",
                "mouseup",
                held});
}

// The button stays down in the X server after xdotool has exited, so a later release with the same
// button must end it; move can be called in between.
bool XInput::press(int x, int y, int button) const
{
    return run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", std::to_string(button)});
}

// Waits for motion, so the target has to differ from where the pointer already is.
bool XInput::move(int x, int y) const { return run({"mousemove", "--sync", std::to_string(x), std::to_string(y)}); }

bool XInput::release(int button) const { return run({"mouseup", std::to_string(button)}); }

bool XInput::move_window(unsigned long window, int x, int y) const
{
    return run({"windowmove", "--sync", std::to_string(window), std::to_string(x), std::to_string(y)});
}

// Unlike move_window this does not wait for the change, so the caller must wait for the new size.
bool XInput::size_window(unsigned long window, int cx, int cy) const
{
    return run({"windowsize", std::to_string(window), std::to_string(cx), std::to_string(cy)});
}

bool XInput::minimise_window(unsigned long window) const
{
    return run({"windowminimize", "--sync", std::to_string(window)});
}

// Asks the window manager for activation and returns without waiting for it, so the keyboard may
// arrive later.
bool XInput::activate_window(unsigned long window) const { return run({"windowactivate", std::to_string(window)}); }
