/*
 * Spawns the program in a prepared home with an environment built from nothing, and follows it by
 * its process id until it ends or is killed. Standard output and error go to one file of the tree,
 * which output reads back at any time. The tree is held by reference and must outlive this object.
 * running and the destructor share the duty of reaping the child, with ended_ recording that it is
 * done.
 */
#include "x11_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include "exec_args.h"

namespace {

// Takes "-e command..." as terminal emulators do and runs the command here.
const std::string TERMINAL = "#!/bin/sh\nwhile [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\nshift\nexec \"$@\"\n";

} // namespace

X11Program::X11Program(const TempTree &tree, const std::string &display, const std::vector<std::string> &args,
                       const std::vector<std::string> &environment, const std::string &binary)
    : tree_(tree)
{
    tree.dir("home");
    tree.file("bin/terminal", TERMINAL);
    chmod(tree.host("bin/terminal").c_str(), 0755);
    const std::string home = tree.host("home");
    const std::string output = tree.host("output");

    std::vector<std::string> env = {
        "HOME=" + home, "OS2_DRIVES=C=" + home, "PATH=" + tree.host("bin") + ":/usr/bin:/bin",
        "PMDRIVER=x11", "DISPLAY=" + display,   "TERMINAL=" + tree.host("bin/terminal"),
        "TZ=UTC0"};
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> envp = exec_args(env);
    std::vector<char *> argvp = exec_args(argv);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Error output is a duplicate of the descriptor just opened, so both streams share one file
    // position and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    // posix_spawn returns an error number and leaves the pid unspecified on failure, so it is set
    // back to -1 for started.
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argvp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

X11Program::~X11Program()
{
    // A child that running has reaped must not be signalled, since its pid may already belong to
    // another process.
    if (pid_ <= 0 || !running()) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool X11Program::running()
{
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    // With WNOHANG this gives 0 while the child lives. Its pid comes back once, as the call reaps
    // it, so ended_ has to remember the end.
    if (waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
    return !ended_;
}

std::string X11Program::output() const { return tree_.read("output"); }
