#include "sessions.h"

#include "foreground.h"
#include "kept_output.h"
#include "placement.h"
#include "session_hooks.h"
#include "tty_terminal.h"

namespace tty {

namespace {

USHORT run_on_terminal(const std::vector<std::string> &argv, pid_t &pid)
{
    terminal_leave();
    const USHORT rc = sesmgr::run_foreground(argv, pid);
    terminal_return();
    // The program drew over everything, and the terminal may have changed
    // its size meanwhile.
    follow_terminal_size();
    return rc;
}

} // namespace

void tty_sessions_on()
{
    os2_terminal_hook = run_on_terminal;
    os2_screen_on_terminal = true;
}

void tty_sessions_off()
{
    os2_terminal_hook = nullptr;
    os2_screen_on_terminal = false;
}

} // namespace tty
