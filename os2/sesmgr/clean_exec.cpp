#include "clean_exec.h"

#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "hostpath.h"
#include "report_pipe.h"

namespace sesmgr {

void clean_exec(char *const argv[], int report)
{
    // Every descriptor goes on exec but those through which deep paths are
    // passed (ascending, all above 2).
    unsigned from = 3;
    for (int fd : doscalls::passed_descriptors()) {
        const auto kept = static_cast<unsigned>(fd);
        if (kept > from) syscall(SYS_close_range, from, kept - 1, CLOSE_RANGE_CLOEXEC);
        from = kept + 1;
    }
    syscall(SYS_close_range, from, ~0U, CLOSE_RANGE_CLOEXEC);
    // Ignored signals and a blocked mask would outlive exec.
    for (int sig = 1; sig < NSIG; ++sig)
        signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv);
    const int error = errno;
    write_all(report, &error, sizeof error);
    _exit(127);
}

} // namespace sesmgr
