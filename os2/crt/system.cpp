// system: the command processor. ERASE and DEL are its own; every other
// command goes to the host shell with its drive paths made host paths.

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "command_words.h"
#include "crt.h"
#include "doscalls.h"
#include "erase_files.h"
#include "hostpath.h"
#include "system_hook.h"

extern char **environ;

void (*os2_system_hook)(const char *command, int status) = nullptr;

namespace {

// The status as the program reads it: the exit code, or 128 + the signal
// that ended the shell.
int decoded(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The shell shares the program's standard streams; what the program wrote
// before comes out first.
int run_shell(const std::string &text)
{
    std::fflush(stdout);
    std::fflush(stderr);
    char sh[] = "sh", dashC[] = "-c";
    std::string command = text;
    char *argv[] = {sh, dashC, command.data(), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return decoded(status);
}

// Why a command was not run, on standard error as a command processor says
// it; the status is then 1.
int refused(USHORT rc, const char *command)
{
    if (rc == ERROR_INVALID_NAME)
        std::fprintf(stderr, "Not run: a path in it names a file that cannot be told apart from another: %s\n",
                     command);
    else
        std::fprintf(stderr, "Not run: a quoted text or path inside backquotes: %s\n", command);
    return 1;
}

int run_command(const char *command)
{
    if (command == nullptr) return 1;  // a command processor is there
    std::vector<crt::CommandWord> words = crt::split_command(command);
    if (words.empty()) return 0;
    if (crt::is_erase_command(words.front().text)) {
        words.erase(words.begin());
        return crt::erase_files(words);
    }
    std::string shell;
    if (USHORT rc = crt::shell_command(command, words, shell); rc != NO_ERROR) return refused(rc, command);
    return run_shell(shell);
}

}  // namespace

int crt_system(const char *command)
{
    const int status = run_command(command);
    os2_release_passed_paths();
    if (os2_system_hook != nullptr) os2_system_hook(command, status);
    return status;
}
