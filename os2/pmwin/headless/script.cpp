// Commands are carried out only while the program is idle (a blocking
// read), one per read, so each sees the effect of the one before; `now`
// commands also at polls, which a busy program makes between its steps.
#include "script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "commands.h"
#include "transcript.h"

namespace {

struct Line {
    int number;
    std::string command; // without `now`
    bool now;
};

// Running the script; then the window is asked to close; then input ends.
enum class Phase { Running, Closing, Ended };

struct Script {
    std::deque<Line> lines;
    Phase phase = Phase::Ended;
    // A command can make the program read input before it returns (a
    // notification handler that polls); that read must not start another.
    bool carrying_out = false;
};

Script script;

std::string too_large() { return "larger than " + std::to_string(SCRIPT_MAX) + " bytes"; }

// Reads to the end, within the bound: the file may have grown since it was
// looked at.
std::optional<std::string> read_all(int fd, std::string &why)
{
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = strerror(errno);
            return std::nullopt;
        }
        if (n == 0) return text;
        if (text.size() + static_cast<size_t>(n) > SCRIPT_MAX) {
            why = too_large();
            return std::nullopt;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
}

bool is_blank(const std::string &text) { return text.find_first_not_of(" \t") == std::string::npos; }

void add_line(int number, std::string text)
{
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (is_blank(text) || text[0] == '#') return;
    constexpr std::string_view now = "now";
    bool urgent = text == now || text.starts_with("now ");
    if (urgent) text.erase(0, text.size() == now.size() ? now.size() : now.size() + 1);
    script.lines.push_back(Line{number, std::move(text), urgent});
}

// Bytes of a script line up to its line end; a NUL ends its text.
void add_text(int number, std::string_view bytes) { add_line(number, std::string(bytes.substr(0, bytes.find('\0')))); }

void add_lines(std::string_view text)
{
    int number = 1;
    for (size_t at = 0; at < text.size(); ++number) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        add_text(number, text.substr(at, end - at));
        at = end + 1;
    }
}

// The whole script, or why not. Opening never waits (a FIFO without a
// writer would), and only a regular file of sane size is read: anything
// else could hold the program or its memory for ever.
std::optional<std::string> read_script(const char *path, std::string &why)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat st {};
    if (fstat(fd, &st) != 0)
        why = strerror(errno);
    else if (!S_ISREG(st.st_mode))
        why = "not a regular file";
    else if (st.st_size > static_cast<off_t>(SCRIPT_MAX))
        why = too_large();
    else
        text = read_all(fd, why);
    close(fd);
    return text;
}

// False when the line could not be carried out, which it has told.
bool carry_out(const Line &line)
{
    script.carrying_out = true;
    std::optional<std::string> failure =
        line.command.empty() ? std::optional<std::string>("nothing to do now") : run_command(line.command);
    script.carrying_out = false;
    if (failure) say("error line " + std::to_string(line.number) + ": " + *failure);
    return !failure;
}

// While a window holds the mouse (a button pressed and not yet released
// there), a click elsewhere would go to that window: a user's next click
// comes after the release, and so does a `now` command of a busy program.
bool mouse_is_free() { return WinQueryCapture(HWND_DESKTOP, FALSE) == NULLHANDLE; }

// Lines that cannot be carried out are told and passed over in the same
// read, so that only commands done count as the read's one.
void run_next(InputWait wait)
{
    while (!script.lines.empty()) {
        if (wait == InputWait::Poll && !(script.lines.front().now && mouse_is_free())) return;
        Line line = std::move(script.lines.front());
        script.lines.pop_front();
        if (carry_out(line)) return;
    }
    if (wait == InputWait::Poll) return;
    // As a user who is done closes the window; whatever the program does
    // about it, the read after this one ends the input.
    HWND active = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
    if (active != NULLHANDLE) WinPostMsg(active, WM_CLOSE, MPVOID(), MPVOID());
    script.phase = Phase::Closing;
}

} // namespace

void script_open(const char *path)
{
    script = Script{};
    std::string why;
    std::optional<std::string> text = read_script(path, why);
    if (!text) {
        fprintf(stderr, "error script %s: %s\n", path, why.c_str());
        return;
    }
    add_lines(*text);
    script.phase = Phase::Running;
}

void script_forget() { script = Script{}; }

InputState script_read(InputWait wait)
{
    if (script.carrying_out) return InputState::Open;
    switch (script.phase) {
    case Phase::Running:
        run_next(wait);
        return InputState::Open;
    case Phase::Closing:
        if (wait == InputWait::Block) script.phase = Phase::Ended;
        return wait == InputWait::Block ? InputState::Ended : InputState::Open;
    case Phase::Ended:
        break;
    }
    return InputState::Ended;
}
