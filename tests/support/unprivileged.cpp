/*
 * Forks so that a check can give up its rights without affecting the test run, and passes the
 * result back as an exit status.
 */
#include "unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t NOBODY = 65534;

} // namespace

int run_in_child(const std::function<int()> &body)
{
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int run_unprivileged(const std::function<bool()> &check)
{
    return run_in_child([&check] {
        // The user is changed last: without root the groups could no longer be set.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) return 2;
        return check() ? 0 : 1;
    });
}
