#include "xdotool.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char **environ;

namespace {

// Far below the driver's double-click time, so that two clicks count as one
// double-click even on a loaded machine.
constexpr const char *DOUBLE_CLICK_GAP_MS = "60";

} // namespace

bool XInput::run(std::vector<std::string> args) const
{
    args.insert(args.begin(), "xdotool");
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"DISPLAY=" + display_, "PATH=/usr/bin:/bin"};
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XInput::click(int x, int y) const
{
    return run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
}

bool XInput::double_click(int x, int y) const
{
    return run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", "2", "--delay",
                DOUBLE_CLICK_GAP_MS, "1"});
}

bool XInput::keys(const std::vector<std::string> &names) const
{
    std::vector<std::string> args = {"key", "--clearmodifiers"};
    args.insert(args.end(), names.begin(), names.end());
    return run(args);
}

bool XInput::type(const std::string &text) const { return run({"type", "--clearmodifiers", text}); }
