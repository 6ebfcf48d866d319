#include "remote_hung.h"

#include <signal.h>

#include <cerrno>
#include <unordered_map>

namespace {

// The serials of the sends that each hung process missed: any of them
// coming late shows it answers again.
std::unordered_multimap<ULONG, PID> missed;

void forget(PID pid)
{
    for (auto at = missed.begin(); at != missed.end();)
        at = at->second == pid ? missed.erase(at) : std::next(at);
}

// A process that ended cannot answer late; its id may come back for
// another program, which must not count as hung.
bool has_ended(PID pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

} // namespace

bool is_hung(PID pid)
{
    bool hung = false;
    for (const auto &[serial, who] : missed)
        hung = hung || who == pid;
    if (hung && has_ended(pid)) {
        forget(pid);
        return false;
    }
    return hung;
}

void note_unanswered(PID pid, ULONG serial) { missed.emplace(serial, pid); }

void late_reply_arrived(ULONG serial)
{
    auto found = missed.find(serial);
    if (found != missed.end()) forget(found->second);
}
