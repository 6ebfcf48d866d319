#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Only keeps a broken server from hanging the tests.
constexpr int START_LIMIT_MS = 60000;

[[noreturn]] void run_server(int displayfd)
{
    // A test that dies must not leave its server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int quiet = open("/dev/null", O_RDWR);
    if (quiet >= 0) {
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
    }
    fcntl(displayfd, F_SETFD, 0);
    char fd_text[16];
    snprintf(fd_text, sizeof(fd_text), "%d", displayfd);
    // Without -noreset the server would forget everything whenever the
    // last client of one test goes.
    execlp("Xvfb", "Xvfb", "-displayfd", fd_text, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
           static_cast<char *>(nullptr));
    fprintf(stderr, "xvfb: cannot run Xvfb: %s\n", strerror(errno));
    _exit(127);
}

// The server writes its display number and a line end once it is ready;
// the pipe ends without one when it could not start.
std::string read_display_number(int fd)
{
    std::string number;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        int got = poll(&ready, 1, START_LIMIT_MS);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        char c;
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        if (c == '\n') return number;
        number += c;
    }
}

} // namespace

Xvfb::Xvfb()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        fprintf(stderr, "xvfb: no pipe: %s\n", strerror(errno));
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        run_server(fds[1]);
    }
    close(fds[1]);
    if (pid_ < 0) {
        fprintf(stderr, "xvfb: cannot fork: %s\n", strerror(errno));
        close(fds[0]);
        return;
    }
    std::string number = read_display_number(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        fprintf(stderr, "xvfb: the server did not start\n");
        return;
    }
    display_ = ":" + number;
}

Xvfb::~Xvfb()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}
