// DosStartSession: a program in a session of its own, never waited for;
// one that needs a terminal runs in an emulator window, else on the
// terminal driver's own terminal when it offers one. On a display without
// either it is not started: without a terminal it would fail unseen.
// The command processor's START starts its command the same way, but never
// on the driver's terminal and never refused.

#include "sesmgr.h"

#include <string>

#include "detached.h"
#include "doscalls.h"
#include "hostpath.h"
#include "session.h"
#include "session_hooks.h"
#include "start_command.h"
#include "terminal.h"

void (*os2_session_hook)(PCSZ title, PCSZ program, PCSZ inputs, USHORT result) = nullptr;
USHORT (*os2_terminal_hook)(const std::vector<std::string> &argv, pid_t &pid) = nullptr;

namespace {

// Where a session that needs a terminal may get one besides an emulator
// window.
enum class Terminal { DriversToo, EmulatorOnly };

USHORT start(const STARTDATA &sd, Terminal terminal, pid_t &pid)
{
    const bool driverTerminal = terminal == Terminal::DriversToo && os2_terminal_hook != nullptr;
    // Looked for once: whether there is one decides what the session is.
    std::string emulator;
    const bool emulatorFound = sesmgr::find_emulator(emulator);
    sesmgr::Session session;
    const USHORT rc = sesmgr::build_session(sd, driverTerminal || emulatorFound, session);
    if (rc != NO_ERROR) return rc;
    if (session.needsTerminal) {
        if (emulatorFound)
            session.argv = sesmgr::emulator_line(emulator, session.argv, sd.PgmTitle ? sd.PgmTitle : "");
        else if (driverTerminal)
            return os2_terminal_hook(session.argv, pid);
        else if (terminal == Terminal::DriversToo && sesmgr::on_display())
            return ERROR_NO_TERMINAL;
    }
    return sesmgr::start_detached(session.argv, pid);
}

} // namespace

USHORT DosStartSession(PSTARTDATA psd, PUSHORT pidSession, PUSHORT ppid)
{
    pid_t pid = 0;
    const USHORT rc = psd == nullptr ? ERROR_INVALID_PARAMETER : start(*psd, Terminal::DriversToo, pid);
    os2_release_passed_paths();
    if (os2_session_hook != nullptr)
        os2_session_hook(psd ? psd->PgmTitle : nullptr, psd ? psd->PgmName : nullptr, psd ? psd->PgmInputs : nullptr,
                         rc);
    if (rc != NO_ERROR) return rc;
    // A detached program leads its own session, so both ids are its pid; the
    // platform's ids are 16 bits wide.
    if (pidSession != nullptr) *pidSession = static_cast<USHORT>(pid);
    if (ppid != nullptr) *ppid = static_cast<USHORT>(pid);
    return NO_ERROR;
}

USHORT sesmgr::start_command(std::string_view command, pid_t &pid)
{
    const std::string inputs = "/C " + std::string(command);
    const std::string title(command);
    STARTDATA sd{};
    sd.Length = sizeof sd;
    sd.PgmTitle = title.c_str();
    sd.PgmName = "CMD.EXE";
    sd.PgmInputs = inputs.c_str();
    const USHORT rc = start(sd, Terminal::EmulatorOnly, pid);
    // A command's status has no words for which variable names the editor
    // or the viewer: that none is there is that there is no such program.
    return rc == ERROR_NO_EDITOR || rc == ERROR_NO_FILE_VIEWER ? ERROR_FILE_NOT_FOUND : rc;
}
