/*
 * Runs pmpeer on the X11 driver as a child process and takes its window handles and places from
 * the one "ready" line it prints; closing posts WM_CLOSE to its client window and leaves the wait
 * to the child.
 */
#include "peer.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// On the X11 driver whatever the test's own choice.
std::vector<std::string> command(const std::vector<std::string> &options)
{
    std::vector<std::string> argv{"/usr/bin/env", "PMDRIVER=x11", PMPEER};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
}

} // namespace

Peer::Peer(const std::string &display, const std::vector<std::string> &options) : child_(display, command(options))
{
    std::string line = await_line("ready ");
    unsigned long frame = 0, client = 0, control = 0;
    long pid = 0;
    DesktopPlace &c = client_place_;
    DesktopPlace &b = control_place_;
    int got = sscanf(line.c_str(), "ready frame %lx client %lx pid %ld at %d %d %d %d control %lx at %d %d %d %d",
                     &frame, &client, &pid, &c.x, &c.y, &c.cx, &c.cy, &control, &b.x, &b.y, &b.cx, &b.cy);
    // Seven fields come without a control, twelve with one: its handle and four numbers more.
    if (got != 7 && got != 12) {
        ADD_FAILURE() << "the peer's first line: " << line;
        return;
    }
    // env replaces itself with pmpeer, so the forked process's id is the peer's own.
    EXPECT_EQ(pid, child_.pid());
    frame_ = static_cast<HWND>(frame);
    client_ = static_cast<HWND>(client);
    control_ = static_cast<HWND>(control);
    ready_ = true;
}

bool Peer::close_and_wait()
{
    if (child_.pid() <= 0 || !WinPostMsg(client_, WM_CLOSE, MPVOID(), MPVOID())) return false;
    return child_.wait_for_clean_exit();
}
