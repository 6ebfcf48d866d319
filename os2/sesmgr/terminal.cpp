#include "terminal.h"

#include <unistd.h>

#include <cstdlib>

#include "program.h"

namespace sesmgr {
namespace {

// The emulators that take "-T title"; any other is given the command only.
bool takes_title(const std::string &hostPath)
{
    const std::string name = hostPath.substr(hostPath.rfind('/') + 1);
    return name == "xterm" || name == "x-terminal-emulator";
}

bool find_emulator(std::string &hostPath)
{
    const char *chosen = std::getenv("TERMINAL");
    for (const char *name : {chosen, "x-terminal-emulator", "xterm"}) {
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

}  // namespace

bool on_display()
{
    const char *display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

bool emulator_found()
{
    std::string emulator;
    return on_display() && find_emulator(emulator);
}

bool in_emulator(const std::vector<std::string> &argv, std::string_view title, std::vector<std::string> &line)
{
    std::string emulator;
    if (!on_display() || !find_emulator(emulator)) return false;
    line = {emulator};
    if (takes_title(emulator) && !title.empty()) {
        line.emplace_back("-T");
        line.emplace_back(title);
    }
    line.emplace_back("-e");
    line.insert(line.end(), argv.begin(), argv.end());
    return true;
}

}  // namespace sesmgr
