// system: the command processor. ERASE, DEL and START are its own; every
// other command goes to the host shell with its drive paths made host paths
// and its program named as the host knows it. Where nobody sees standard
// output, the commands' output is kept instead.

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "collected_run.h"
#include "command_words.h"
#include "crt.h"
#include "doscalls.h"
#include "erase_files.h"
#include "hostpath.h"
#include "kept_output.h"
#include "program_name.h"
#include "shell_status.h"
#include "start_in_session.h"
#include "system_hook.h"

extern char **environ;

void (*os2_system_hook)(const char *command, int status) = nullptr;

namespace {

// Where its output is kept, the shell writes into the kept output; else it
// shares the program's standard streams, and what the program wrote before
// comes out first.
int run_shell(const std::string &text)
{
    if (crt::output_kept()) return crt::run_collected(text);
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
    return crt::shell_status(status);
}

// Why a command was not run, on standard error as a command processor says
// it, or with the kept output; the status is then 1.
int refused(USHORT rc, const char *command)
{
    const std::string why =
        rc == ERROR_INVALID_NAME         ? "Not run: a path in it names a file that cannot be told apart from another: "
        : rc == ERROR_NOT_THE_FOUND_FILE ? "Not run: a path in it is no longer the file that was found: "
                                         : "Not run: a quoted text or path inside backquotes: ";
    const std::string line = why + command + "\n";
    if (crt::output_kept())
        crt::keep_output(line.data(), line.size());
    else
        std::fputs(line.c_str(), stderr);
    return 1;
}

int run_command(const char *command)
{
    if (command == nullptr) return 1; // a command processor is there
    std::vector<crt::CommandWord> words = crt::split_command(command);
    if (words.empty()) return 0;
    if (crt::is_erase_command(words.front().text)) {
        words.erase(words.begin());
        return crt::erase_files(words);
    }
    if (crt::is_start_command(words)) return crt::start_in_session(command, words);
    crt::name_host_program(words.front());
    std::string shell;
    if (USHORT rc = crt::shell_command(command, words, shell); rc != NO_ERROR) return refused(rc, command);
    return run_shell(shell);
}

} // namespace

int crt::system(const char *command)
{
    const int status = run_command(command);
    os2_release_passed_paths();
    if (os2_system_hook != nullptr) os2_system_hook(command, status);
    return status;
}
