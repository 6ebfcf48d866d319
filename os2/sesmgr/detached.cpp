#include "detached.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "clean_exec.h"
#include "doscalls.h"
#include "host_errors.h"
#include "report_pipe.h"

namespace sesmgr {
namespace {

// Only async-signal-safe calls from here to exec: the caller may have threads.
[[noreturn]] void run_program(char *const argv[], int devNull, int report)
{
    setsid();
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    clean_exec(argv, report);
}

// The intermediate child: starts the program, tells its pid and goes.
[[noreturn]] void start_program(char *const argv[], int devNull, int report)
{
    const pid_t pid = fork();
    if (pid == 0) run_program(argv, devNull, report);
    write_all(report, &pid, sizeof pid);
    if (pid < 0) {
        const int error = errno;
        write_all(report, &error, sizeof error);
    }
    _exit(0);
}

void reap(pid_t child)
{
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

USHORT start_detached(const std::vector<std::string> &argv, pid_t &pid)
{
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);

    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) return from_errno(errno);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        close(devNull);
        return from_errno(error);
    }
    const pid_t child = fork();
    if (child == 0) start_program(args.data(), devNull, report[1]);
    const int forkError = errno;
    close(report[1]);
    close(devNull);
    if (child < 0) {
        close(report[0]);
        return from_errno(forkError);
    }
    // The children report the program's pid, then an errno only if exec
    // failed; end of file means exec succeeded.
    pid_t started = -1;
    int error = 0;
    const bool gotPid = read_all(report[0], &started, sizeof started);
    const bool failed = gotPid && read_all(report[0], &error, sizeof error);
    close(report[0]);
    reap(child);
    if (!gotPid) return ERROR_NOT_ENOUGH_MEMORY; // the intermediate child died before it could fork
    if (failed) return from_errno(error);
    pid = started;
    return NO_ERROR;
}

} // namespace sesmgr
