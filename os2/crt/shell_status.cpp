/*
 * Turns a waitpid status into one number, so SIGKILL (9) answers 137.
 */
#include "shell_status.h"

#include <sys/wait.h>

namespace crt {

int shell_status(int waitStatus)
{
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

} // namespace crt
