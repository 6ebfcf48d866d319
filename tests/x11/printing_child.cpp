/*
 * Forks a program with its standard output on a pipe and gives that output back line by line, each
 * wait for a line held to a deadline. Bytes read past a line's end stay in pending_ for the next
 * call. pid_ is above zero only while the child is still to be reaped, and both ways of ending it
 * set it back to -1.
 */
#include "printing_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Only keeps a broken program from hanging the tests.
constexpr int LINE_LIMIT_MS = 30000;

[[noreturn]] void run(const std::string &display, const std::vector<std::string> &args, int out)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The copy made by dup2 does not carry O_CLOEXEC, so it outlives execv while both original
    // pipe ends close.
    dup2(out, STDOUT_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stream buffers that fork
    // copied from the test.
    fprintf(stderr, "cannot run %s: %s\n", argv[0], strerror(errno));
    _exit(127);
}

} // namespace

PrintingChild::PrintingChild(const std::string &display, const std::vector<std::string> &argv)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << strerror(errno);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) run(display, argv, fds[1]);
    // With the parent's write end left open, reads would never meet end of file after the child
    // ends.
    close(fds[1]);
    out_ = fds[0];
    if (pid_ < 0) ADD_FAILURE() << "cannot fork: " << strerror(errno);
}

PrintingChild::~PrintingChild()
{
    kill_now();
    if (out_ >= 0) close(out_);
}

void PrintingChild::kill_now()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the id may go to another process, so it must not be signalled again.
    pid_ = -1;
}

bool PrintingChild::wait_for_clean_exit()
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(LINE_LIMIT_MS);
    while (pid_ > 0 && std::chrono::steady_clock::now() < limit) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the program did not end";
    kill_now();
    return false;
}

bool PrintingChild::read_line(std::string &line, int ms)
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        // The cast cuts towards zero, so with ms 0 the count is still 0 here and poll looks once
        // without waiting.
        if (left.count() < 0 || out_ < 0) return false;
        pollfd ready{out_, POLLIN, 0};
        int got = poll(&ready, 1, static_cast<int>(left.count()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        char buffer[512];
        ssize_t n = read(out_, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        // At end of file an unfinished last line stays in pending_ and is not given.
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

// One deadline covers all the lines read here. Lines that do not match are dropped: waiting for
// "b" past "a 1" loses "a 1" to later calls.
bool PrintingChild::line_within(const std::string &prefix, int ms, std::string &line)
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (!read_line(line, static_cast<int>(std::max<long>(left.count(), 0)))) return false;
        if (line.compare(0, prefix.size(), prefix) == 0) return true;
    }
}

std::string PrintingChild::await_line(const std::string &prefix)
{
    std::string line;
    if (line_within(prefix, LINE_LIMIT_MS, line)) return line;
    ADD_FAILURE() << "no line beginning \"" << prefix << "\" came";
    return {};
}
