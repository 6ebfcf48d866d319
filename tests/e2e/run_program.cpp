/*
 * Runs a program once against a prepared tree and cuts what it printed into the pieces tests
 * compare. run_program writes the script, builds environment and arguments, forks, waits up to a
 * deadline and reads two capture files back into an Outcome. The selectors work on those stored
 * lines only: dump and starting pick from an Outcome, and list_lines narrows a dump further. Each
 * child truncates the capture files, so one tree can serve several runs in turn, but not two at
 * once.
 */
#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "exec_args.h"

extern char **environ;

std::vector<std::string> Outcome::dump(size_t which) const
{
    std::vector<std::string> out;
    size_t seen = 0;
    bool inside = false;
    for (const std::string &line : lines) {
        // The count goes up only at a window line met outside the wanted dump. With which = 1 the
        // first such line compares 0 and is passed over, the second compares 1 and opens the copy.
        // Too few dumps give an empty result.
        if (!inside && line.rfind("window ", 0) == 0 && seen++ == which) inside = true;
        if (!inside) continue;
        out.push_back(line);
        if (line == "end") break;
    }
    return out;
}

std::vector<std::string> Outcome::starting(const std::string &prefix) const
{
    std::vector<std::string> out;
    for (const std::string &line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::vector<std::string> list_lines(const std::vector<std::string> &dump)
{
    std::vector<std::string> out;
    for (const std::string &line : dump) {
        // List lines are indented by four blanks, control lines by two.
        if (line.rfind("    ", 0) != 0) continue;
        // Taking the first and the last quote keeps quotes inside the text.
        const size_t open = line.find('"'), close = line.rfind('"');
        if (open != std::string::npos && close > open) out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

Outcome run_program(const TempTree &tree, const std::vector<std::string> &args, const std::string &script,
                    const RunOptions &options)
{
    tree.dir("home");
    tree.file("script", script);
    const std::string home = tree.host("home");
    const std::string output = tree.host("output");
    const std::string errors = tree.host("errors");

    std::vector<std::string> env = {"HOME=" + home, "PATH=" + tree.host("bin") + ":/usr/bin:/bin", "PMDRIVER=headless",
                                    "PMSCRIPT=" + tree.host("script"), "TZ=UTC0"};
    for (const std::string &pair : options.env) {
        // The name keeps its "=", so replacing PATH= cannot also remove a variable whose name
        // merely begins with PATH.
        const std::string name = pair.substr(0, pair.find('=') + 1);
        std::erase_if(env, [&](const std::string &e) { return e.rfind(name, 0) == 0; });
        env.push_back(pair);
    }
    std::vector<char *> envp = exec_args(env);
    const std::string program = options.program.empty() ? FOSSIK430 : options.program;
    std::vector<std::string> argv_strings = {program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char *> argv = exec_args(argv_strings);

    // Forked rather than spawned: a limit is set in the child alone, after
    // the fork and before the program starts. The child calls only what is
    // safe between the two.
    Outcome result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The copies made by dup2 lose the close-on-exec flag, so descriptors 1 and 2 survive
        // execve while the originals close. A failed preparation shows up as status 127.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(home.c_str()) != 0) _exit(127);
        if (options.address_space != 0) {
            const rlimit limit{options.address_space, options.address_space};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
        }
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }

    // A program that never ends must not hold the tests up for ever.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // This second wait reaps the killed child. Its status then says signalled, not exited,
            // so result.status stays -1.
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);)
        result.lines.push_back(line);
    std::ifstream err(errors);
    for (std::string line; std::getline(err, line);)
        result.errors.push_back(line);
    return result;
}
