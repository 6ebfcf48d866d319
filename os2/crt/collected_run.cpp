#include "collected_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "crt.h"
#include "kept_output.h"
#include "shell_status.h"

extern char **environ;

int (*crt::system_waiting)() = nullptr;

namespace {

constexpr int SLICE_MS = 50;
// The most read in one go, so that a command that writes without end still
// lets the wait look at its status and at the user.
constexpr size_t READ_PER_SLICE = 64 * 1024;

// Reads what the pipe holds now, up to a slice's worth; false once it is at
// its end.
bool drain(int fd)
{
    char chunk[4096];
    for (size_t taken = 0; taken < READ_PER_SLICE;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            crt::keep_output(chunk, static_cast<size_t>(n));
            taken += static_cast<size_t>(n);
        } else if (n == 0) {
            return false;
        } else if (errno != EINTR) {
            return errno == EAGAIN;
        }
    }
    return true;
}

pid_t spawn(const std::string &text, int out)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nobody can type to it either.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
    // A session of its own, and so a group of its own, so that a stop ends
    // what the shell started too. It has no terminal: a program that opens
    // one to ask something (a password) fails at once instead of writing
    // over the program's screen or waiting for keys nobody can give it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    char sh[] = "sh", dashC[] = "-c";
    std::string command = text;
    char *argv[] = {sh, dashC, command.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

namespace crt {

int run_collected(const std::string &text)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    const pid_t pid = spawn(text, pipeFds[1]);
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return -1;
    }
    bool reading = true;
    int status = -1;
    for (;;) {
        // A pipe at its end is left out, so the poll is then a plain wait.
        pollfd ready = {reading ? pipeFds[0] : -1, POLLIN, 0};
        poll(&ready, 1, SLICE_MS);
        if (reading) reading = drain(pipeFds[0]);
        int now = 0;
        const pid_t ended = waitpid(pid, &now, WNOHANG);
        if (ended == pid) {
            status = shell_status(now);
            break;
        }
        if (ended < 0 && errno != EINTR) break;
        if (system_waiting != nullptr && system_waiting() != 0) {
            kill(-pid, SIGKILL);
            // A killed shell ends at once.
            while (waitpid(pid, &now, 0) < 0 && errno == EINTR) {
            }
            status = shell_status(now);
            break;
        }
    }
    if (reading) drain(pipeFds[0]);
    close(pipeFds[0]);
    return status;
}

} // namespace crt
