// DosStartSession: a program in a session of its own, never waited for.

#include "sesmgr.h"

#include "detached.h"
#include "doscalls.h"
#include "session.h"
#include "terminal.h"

USHORT DosStartSession(PSTARTDATA psd, PUSHORT pidSession, PUSHORT ppid)
{
    if (psd == nullptr) return ERROR_INVALID_PARAMETER;
    sesmgr::Session session;
    USHORT rc = sesmgr::build_session(*psd, session);
    if (rc != NO_ERROR) return rc;
    if (session.needsTerminal) session.argv = sesmgr::in_terminal(std::move(session.argv), psd->PgmTitle ? psd->PgmTitle : "");
    pid_t pid = 0;
    rc = sesmgr::start_detached(session.argv, pid);
    if (rc != NO_ERROR) return rc;
    // The program leads its own session, so both ids are its pid; the
    // platform's ids are 16 bits wide.
    if (pidSession != nullptr) *pidSession = static_cast<USHORT>(pid);
    if (ppid != nullptr) *ppid = static_cast<USHORT>(pid);
    return NO_ERROR;
}
