// Commands are carried out only while the program is idle (a blocking
// read), one per read, so each sees the effect of the one before; `now`
// commands also at polls, which a busy program makes between its steps.
#include "script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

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

// False with errno set when the file cannot be read whole.
bool read_lines(FILE *file)
{
    char *buffer = nullptr;
    size_t size = 0;
    errno = 0;
    for (int number = 1; getline(&buffer, &size, file) >= 0; ++number) {
        std::string text(buffer);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        add_line(number, std::move(text));
    }
    free(buffer);
    return !ferror(file);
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
    FILE *file = fopen(path, "r");
    bool read = file != nullptr && read_lines(file);
    int why = errno;
    if (file != nullptr) fclose(file);
    if (!read) {
        fprintf(stderr, "error script %s: %s\n", path, strerror(why));
        script.lines.clear();
        return;
    }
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
