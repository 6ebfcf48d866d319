/*
 * Runs a screen reader in a private D-Bus session as a child process and talks with it in lines of
 * text over two pipes. The constructor writes the session's files, spawns the child and waits for
 * its "ready " line, which carries the bus address. After that, commands go down one pipe, and
 * answers and events come back mixed on the other. One line reader sorts them: events are kept in
 * a list, other lines go to whoever is waiting. Reading happens inside the calls that wait, with
 * no thread behind them.
 */
#include "a11y_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>

#include "exec_args.h"

namespace {

using Clock = std::chrono::steady_clock;

// Only keep a broken reader from hanging the tests.
constexpr auto ANSWER_LIMIT = std::chrono::seconds(40);
constexpr auto END_LIMIT = std::chrono::seconds(10);

// A session bus that starts the accessibility bus's launcher when asked
// for org.a11y.Bus, as a desktop session does, and nothing else.
std::string session_config(const std::string &dir)
{
    return "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir=" +
           dir +
           "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <servicedir>" +
           dir +
           "/services</servicedir>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

const std::string BUS_SERVICE = "[D-BUS Service]\nName=org.a11y.Bus\nExec=/usr/libexec/at-spi-bus-launcher\n";

} // namespace

// Keeps a reference to the tree, which errors() reads through later, so the tree must outlive the
// session. Each early return leaves the address empty, which is how callers learn of a failed
// start.
ReaderSession::ReaderSession(const TempTree &tree, const std::string &dir, const std::string &display)
    : tree_(tree), relative_(dir), dir_(tree.host(dir))
{
    tree.file(dir + "/session.conf", session_config(dir_));
    tree.file(dir + "/services/org.a11y.Bus.service", BUS_SERVICE);
    tree.dir(dir + "/home");
    tree.dir(dir + "/runtime");
    int to_reader[2], from_reader[2];
    // Close-on-exec keeps the child from inheriting the parent's ends. If it held the write end of
    // its own input, closing in_ would not give it an end of file.
    if (pipe2(to_reader, O_CLOEXEC) != 0 || pipe2(from_reader, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << strerror(errno);
        return;
    }
    // The session's settings are its own: a home and runtime directory of
    // its own and settings in memory, whatever the machine holds.
    std::vector<std::string> env = {
        "DISPLAY=" + display,       "HOME=" + dir_ + "/home", "XDG_RUNTIME_DIR=" + dir_ + "/runtime",
        "GSETTINGS_BACKEND=memory", "PATH=/usr/bin:/bin",     "LANG=C.UTF-8"};
    std::vector<std::string> argv = {"/usr/bin/dbus-run-session", "--config-file=" + dir_ + "/session.conf", "--",
                                     "/usr/bin/python3", A11Y_READER};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry close-on-exec, so these two survive into the started
    // program.
    posix_spawn_file_actions_adddup2(&actions, to_reader[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_reader[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir_ + "/errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // A group of its own, so that what the session started ends with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    std::vector<char *> envp = exec_args(env), argvp = exec_args(argv);
    // posix_spawn returns an error number and may leave the pid unspecified, so -1 is set for the
    // destructor's check.
    if (posix_spawn(&pid_, argvp[0], &actions, &attributes, argvp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. With the parent's write end closed, read() on out_ can report
    // the end once the last writer is gone.
    close(to_reader[0]);
    close(from_reader[1]);
    in_ = to_reader[1];
    out_ = from_reader[0];
    if (pid_ <= 0) {
        ADD_FAILURE() << "cannot start dbus-run-session";
        return;
    }
    std::string ready;
    if (!read_until(Clock::now() + ANSWER_LIMIT, [&](const std::string &line) {
            if (line.rfind("ready ", 0) != 0) return false;
            ready = line.substr(6);
            return true;
        }))
        ADD_FAILURE() << "the reader did not start (python3-pyatspi, at-spi2-core):\n" << errors();
    address_ = ready;
}

ReaderSession::~ReaderSession()
{
    // The end of its input ends the reader, and dbus-run-session then ends
    // the session's buses; whatever is left of the group is killed.
    if (in_ >= 0) close(in_);
    if (pid_ > 0) {
        const Clock::time_point deadline = Clock::now() + END_LIMIT;
        // waitpid gives 0 while the child still runs, so this polls every 20 ms for up to 10
        // seconds and stops early once the child is reaped.
        while (waitpid(pid_, nullptr, WNOHANG) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The negative number addresses the whole process group, whose id equals pid_ because the
        // spawn made the child its leader.
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, WNOHANG);
    }
    if (out_ >= 0) close(out_);
}

// Complete lines already in pending_ are handled before the deadline is looked at. Lines after the
// one that `done` takes stay there for the next call.
bool ReaderSession::read_until(Clock::time_point deadline, const std::function<bool(const std::string &)> &done)
{
    for (;;) {
        size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            // The prefix is six characters long, so "event focus: text|A" is stored as "focus:
            // text|A", and `done` does not see it.
            if (line.rfind("event ", 0) == 0)
                events_.push_back(line.substr(6));
            else if (done(line))
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || out_ < 0) return false;
        pollfd fd{out_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the deadline check decides.
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(out_, buffer, sizeof buffer);
        if (got <= 0) return false;
        // A read may stop in the middle of a line; the rest waits in pending_ for its newline.
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

std::vector<std::string> ReaderSession::ask(const std::string &command)
{
    std::vector<std::string> answer;
    const std::string line = command + "\n";
    if (in_ < 0 || write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ADD_FAILURE() << "the reader takes no command";
        return answer;
    }
    const bool ended = read_until(Clock::now() + ANSWER_LIMIT, [&](const std::string &got) {
        if (got == "end") return true;
        answer.push_back(got);
        return false;
    });
    EXPECT_TRUE(ended) << "no answer to \"" << command << "\"; the session wrote:\n" << errors();
    // A "failed " line fails the test but still stays in the returned answer.
    for (const std::string &got : answer)
        EXPECT_NE(got.rfind("failed ", 0), 0u) << "\"" << command << "\": " << got;
    return answer;
}

bool ReaderSession::heard(const std::string &prefix, std::chrono::milliseconds limit)
{
    const auto matches = [&] {
        return std::any_of(events_.begin(), events_.end(),
                           [&](const std::string &event) { return event.rfind(prefix, 0) == 0; });
    };
    // Events heard during earlier calls count too, and a match is not removed, so the same prefix
    // matches again until forget_events().
    if (matches()) return true;
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        // The callback takes no line, so without the 50 ms slices a match would be noticed only at
        // the full limit.
        read_until(std::min(deadline, Clock::now() + std::chrono::milliseconds(50)),
                   [](const std::string &) { return false; });
        if (matches()) return true;
    }
    return false;
}

std::string ReaderSession::events() const
{
    std::string out;
    for (const std::string &event : events_)
        out += "  " + event + "\n";
    return out;
}

std::string ReaderSession::errors() const { return tree_.read(relative_ + "/errors"); }
