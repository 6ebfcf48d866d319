/*
 * Picks a terminal emulator from the environment and PATH, then wraps a command line so that it
 * runs in the emulator's window.
 */
#include "terminal.h"

#include <unistd.h>

#include <cstdlib>

#include "program.h"

namespace sesmgr {
namespace {

// The emulators that take "-T title"; any other is given the command only.
bool takes_title(const std::string &hostPath)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string name = hostPath.substr(hostPath.rfind('/') + 1);
    return name == "xterm" || name == "x-terminal-emulator";
}

} // namespace

bool on_display()
{
    const char *display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

bool find_emulator(std::string &hostPath)
{
    if (!on_display()) return false;
    const char *chosen = std::getenv("TERMINAL");
    for (const char *name : {chosen, "x-terminal-emulator", "xterm"}) {
        // An unset, empty or unusable TERMINAL falls through to the fixed names.
        if (name == nullptr || *name == '\0') continue;
        const std::string_view wanted(name);
        if (wanted.find('/') != std::string_view::npos) {
            if (access(name, X_OK) == 0) {
                hostPath = wanted;
                return true;
            }
        } else if (find_on_path(wanted, hostPath)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> emulator_line(const std::string &emulator, const std::vector<std::string> &argv,
                                       std::string_view title)
{
    std::vector<std::string> line{emulator};
    if (takes_title(emulator) && !title.empty()) {
        line.emplace_back("-T");
        line.emplace_back(title);
    }
    // This option goes last, as xterm takes all that follows it as the command: title "Log" and
    // argv {vi, a} give -T Log -e vi a.
    line.emplace_back("-e");
    line.insert(line.end(), argv.begin(), argv.end());
    return line;
}

} // namespace sesmgr
