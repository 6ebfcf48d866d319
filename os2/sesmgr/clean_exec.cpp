#include "clean_exec.h"

#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "report_pipe.h"

namespace sesmgr {

void clean_exec(char *const argv[], int report)
{
    syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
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
