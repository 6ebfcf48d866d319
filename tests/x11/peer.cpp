#include "peer.h"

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

// Only keeps a broken peer from hanging the tests.
constexpr auto LINE_LIMIT = std::chrono::seconds(30);

[[noreturn]] void run_peer(const std::string &display, const std::vector<std::string> &options, int out)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(out, STDOUT_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("PMDRIVER", "x11", 1);
    std::vector<char *> argv{const_cast<char *>(PMPEER)};
    for (const std::string &option : options)
        argv.push_back(const_cast<char *>(option.c_str()));
    argv.push_back(nullptr);
    execv(PMPEER, argv.data());
    fprintf(stderr, "peer: cannot run %s: %s\n", PMPEER, strerror(errno));
    _exit(127);
}

}  // namespace

Peer::Peer(const std::string &display, const std::vector<std::string> &options)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << strerror(errno);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) run_peer(display, options, fds[1]);
    close(fds[1]);
    out_ = fds[0];
    if (pid_ < 0) {
        ADD_FAILURE() << "cannot fork: " << strerror(errno);
        return;
    }
    std::string line = await_line("ready ");
    unsigned long frame = 0, client = 0, control = 0;
    long pid = 0;
    DesktopPlace &c = client_place_;
    DesktopPlace &b = control_place_;
    int got = sscanf(line.c_str(), "ready frame %lx client %lx pid %ld at %d %d %d %d control %lx at %d %d %d %d",
                     &frame, &client, &pid, &c.x, &c.y, &c.cx, &c.cy, &control, &b.x, &b.y, &b.cx, &b.cy);
    if (got != 7 && got != 12) {
        ADD_FAILURE() << "the peer's first line: " << line;
        return;
    }
    EXPECT_EQ(pid, pid_);
    frame_ = static_cast<HWND>(frame);
    client_ = static_cast<HWND>(client);
    control_ = static_cast<HWND>(control);
    ready_ = true;
}

Peer::~Peer()
{
    kill_now();
    if (out_ >= 0) close(out_);
}

void Peer::kill_now()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

bool Peer::close_and_wait()
{
    if (pid_ <= 0 || !WinPostMsg(client_, WM_CLOSE, MPVOID(), MPVOID())) return false;
    auto limit = std::chrono::steady_clock::now() + LINE_LIMIT;
    while (std::chrono::steady_clock::now() < limit) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the peer did not end when its window closed";
    kill_now();
    return false;
}

bool Peer::read_line(std::string &line)
{
    auto limit = std::chrono::steady_clock::now() + LINE_LIMIT;
    for (;;) {
        size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{out_, POLLIN, 0};
        int got = poll(&ready, 1, static_cast<int>(left.count()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        char buffer[512];
        ssize_t n = read(out_, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

std::string Peer::await_line(const std::string &prefix)
{
    std::string line;
    while (out_ >= 0 && read_line(line))
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
    ADD_FAILURE() << "the peer printed no line beginning \"" << prefix << "\"";
    return {};
}
