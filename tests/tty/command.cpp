/*
 * Spawns a program with both output streams on one pipe, reads the pipe to its end, then waits for
 * the child. Reading comes first because a child with more output than the pipe holds would block
 * while the parent waited. When the spawn fails, the status stays -1 and the output holds the
 * reason.
 */
#include "command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char **environ;

CommandResult run_command(const std::vector<std::string> &argv)
{
    CommandResult result;
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char *> env;
    // The equals sign is part of the comparison, so a variable such as TMUX_TMPDIR is still passed
    // on.
    for (char **e = environ; *e != nullptr; ++e)
        if (strncmp(*e, "TMUX=", 5) != 0 && strncmp(*e, "TMUX_PANE=", 10) != 0) env.push_back(*e);
    env.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read would never report the end.
    close(out[1]);
    // posix_spawnp returns the error number itself, so errno is not used here.
    if (spawned != 0) {
        close(out[0]);
        result.output = argv[0] + ": " + strerror(spawned);
        return result;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}
