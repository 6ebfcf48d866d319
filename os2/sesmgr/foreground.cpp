/*
 * Runs a host program as a child on the same terminal and waits for its end. The child goes
 * straight into clean_exec, which sends an errno through a pipe if exec fails, while the parent
 * ignores the terminal's keys until it returns.
 */
#include "foreground.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "clean_exec.h"
#include "doscalls.h"
#include "host_errors.h"
#include "report_pipe.h"

namespace sesmgr {
namespace {

// Ignores the terminal's interrupt and quit for as long as it lives.
class KeysToTheProgram {
public:
    KeysToTheProgram()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &savedInt_);
        sigaction(SIGQUIT, &ignore, &savedQuit_);
    }
    ~KeysToTheProgram()
    {
        sigaction(SIGINT, &savedInt_, nullptr);
        sigaction(SIGQUIT, &savedQuit_, nullptr);
    }
    KeysToTheProgram(const KeysToTheProgram &) = delete;
    KeysToTheProgram &operator=(const KeysToTheProgram &) = delete;

private:
    struct sigaction savedInt_ {};
    struct sigaction savedQuit_ {};
};

} // namespace

USHORT run_foreground(const std::vector<std::string> &argv, pid_t &pid)
{
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return from_errno(errno);
    // Set before the fork, so that no key press can end the parent in between; clean_exec gives
    // the child the default handling back. The destructor restores the old handling on every
    // return from here on.
    const KeysToTheProgram keys;
    const pid_t child = fork();
    if (child == 0) clean_exec(args.data(), report[1]);
    const int forkError = errno;
    // The parent's write end must go before the read below, or end of file would never come.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return from_errno(forkError);
    }
    // An errno arrives only if exec failed; end of file means it succeeded.
    int error = 0;
    const bool failed = read_all(report[0], &error, sizeof error);
    close(report[0]);
    // A child whose exec failed is waited for too, so that it leaves no zombie.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (failed) return from_errno(error);
    pid = child;
    return NO_ERROR;
}

} // namespace sesmgr
