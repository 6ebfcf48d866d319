/*
 * Drives a terminal through the tmux command line: each operation runs one or more tmux commands
 * against a private socket, and what the program draws is read back as text. Input goes in as
 * keys, literal text or raw mouse reports, and none of these waits for the program to react. Tests
 * therefore follow input with a wait, which polls the screen and leaves the last capture for them
 * to examine. The server must be started before anything else is asked of it, and it is killed
 * with the object.
 */
#include "tmux_pane.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "command.h"

namespace {

constexpr auto AWAIT_BOUND = std::chrono::seconds(20);
constexpr auto AWAIT_STEP = std::chrono::milliseconds(50);
constexpr auto CLICK_HOLD = std::chrono::milliseconds(100);
// The session's name, which the later commands give as their target.
const char PANE[] = "fossik";

} // namespace

TmuxPane::TmuxPane(std::string socket, int columns, int rows)
    : socket_(std::move(socket)), columns_(columns), rows_(rows)
{
}

TmuxPane::~TmuxPane()
{
    // Without a start there is no server to kill.
    if (started_) run_command(tmux({"kill-server"}));
}

std::vector<std::string> TmuxPane::tmux(const std::vector<std::string> &args) const
{
    // No configuration file, so the user's settings change nothing.
    std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

bool TmuxPane::start(const std::string &directory, const std::string &command)
{
    // Asked first so that a missing tmux is reported as such and not as a failed session.
    const CommandResult version = run_command({"tmux", "-V"});
    if (version.status != 0) {
        ADD_FAILURE() << "tmux is needed to run the program in a terminal, and it cannot run here: " << version.output;
        return false;
    }
    const CommandResult made = run_command(tmux({"new-session", "-d", "-s", PANE, "-x", std::to_string(columns_), "-y",
                                                 std::to_string(rows_), "-c", directory, command}));
    // Set before the result is checked, so the destructor also clears up after a session that
    // failed.
    started_ = true;
    if (made.status != 0) {
        ADD_FAILURE() << "tmux new-session failed: " << made.output;
        return false;
    }
    return true;
}

void TmuxPane::keys(const std::vector<std::string> &names)
{
    std::vector<std::string> args = {"send-keys", "-t", PANE};
    args.insert(args.end(), names.begin(), names.end());
    const CommandResult sent = run_command(tmux(args));
    EXPECT_EQ(sent.status, 0) << "send-keys failed: " << sent.output;
}

void TmuxPane::type(const std::string &text)
{
    // With -l tmux sends the text as characters: "Enter" is typed as five letters, where keys
    // would press the key.
    const CommandResult sent = run_command(tmux({"send-keys", "-t", PANE, "-l", text}));
    EXPECT_EQ(sent.status, 0) << "send-keys failed: " << sent.output;
}

Screen TmuxPane::capture()
{
    const CommandResult captured = run_command(tmux({"capture-pane", "-p", "-t", PANE}));
    // A failed capture counts as an empty screen and not as a test failure, so a wait simply tries
    // again.
    last_ = captured.status == 0 ? Screen(captured.output) : Screen();
    return last_;
}

std::string TmuxPane::capture_styled()
{
    const CommandResult captured = run_command(tmux({"capture-pane", "-p", "-e", "-t", PANE}));
    EXPECT_EQ(captured.status, 0) << "capture-pane failed: " << captured.output;
    return captured.status == 0 ? captured.output : std::string();
}

void TmuxPane::resize(int columns, int rows)
{
    const CommandResult resized =
        run_command(tmux({"resize-window", "-t", PANE, "-x", std::to_string(columns), "-y", std::to_string(rows)}));
    EXPECT_EQ(resized.status, 0) << "resize-window failed: " << resized.output;
    columns_ = columns;
    rows_ = rows;
}

Cell TmuxPane::cursor()
{
    std::istringstream in(query("#{cursor_y} #{cursor_x}"));
    // An empty answer leaves both at -1, which is no cell of the screen.
    Cell at{-1, -1};
    in >> at.row >> at.column;
    return at;
}

std::string TmuxPane::query(const std::string &format)
{
    CommandResult shown = run_command(tmux({"display-message", "-p", "-t", PANE, format}));
    // The line's end that tmux prints is dropped, so that a value compares equal to a plain "0" or
    // "1".
    while (!shown.output.empty() && shown.output.back() == '\n')
        shown.output.pop_back();
    return shown.output;
}

// The screen is examined at least once, and the deadline only after a capture that did not
// satisfy. On success last() is the very screen that was accepted, so a caller can look up
// positions in it without capturing again.
bool TmuxPane::await(const std::string &what, const std::function<bool(const Screen &)> &wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + AWAIT_BOUND;
    while (!wanted(capture())) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the screen never showed " << what << "\n" << last_.dump();
            return false;
        }
        std::this_thread::sleep_for(AWAIT_STEP);
    }
    return true;
}

namespace {

// An SGR mouse report: the button's code at a cell, M for a press or a
// move, m for a release.
std::string report(int code, Cell at, char kind)
{
    // Cells count from 0 with the row first, reports from 1 with the column first: a left press at
    // row 2, column 9 gives "0;10;3M" after the opening "<".
    return "\033[<" + std::to_string(code) + ";" + std::to_string(at.column + 1) + ";" + std::to_string(at.row + 1) +
           kind;
}

// The buttons' codes; a move with a button held adds 32.
constexpr int LEFT = 0;
constexpr int RIGHT = 2;
constexpr int MOVED = 32;
// The wheel's codes: a turn up, and one down.
constexpr int WHEEL_UP = 64;
constexpr int WHEEL_DOWN = 65;

// A press, two moves and a release. Dragging the right button from row 2, column 10 to row 6,
// column 20 passes row 4, column 15, with the codes 2, 34, 34 and 2.
std::vector<std::string> drag_reports(int button, Cell from, Cell to)
{
    const Cell halfway{(from.row + to.row) / 2, (from.column + to.column) / 2};
    return {report(button, from, 'M'), report(button + MOVED, halfway, 'M'), report(button + MOVED, to, 'M'),
            report(button, to, 'm')};
}

} // namespace

void TmuxPane::click(Cell at, Release release)
{
    // Joined into one string, both reports go out in a single write; as two strings they are
    // parted by the hold.
    const std::string press = report(LEFT, at, 'M'), up = report(LEFT, at, 'm');
    write_reports(release == Release::Apart ? std::vector<std::string>{press, up}
                                            : std::vector<std::string>{press + up});
}

void TmuxPane::drag_left(Cell from, Cell to) { write_reports(drag_reports(LEFT, from, to)); }

void TmuxPane::drag_right(Cell from, Cell to) { write_reports(drag_reports(RIGHT, from, to)); }

void TmuxPane::wheel(Cell at, int notches)
{
    // One report a notch, with no release: -3 sends code 64 three times, and 0 sends nothing.
    write_reports(std::vector<std::string>(static_cast<size_t>(std::abs(notches)),
                                           report(notches < 0 ? WHEEL_UP : WHEEL_DOWN, at, 'M')));
}

void TmuxPane::write_reports(const std::vector<std::string> &writes)
{
    for (const std::string &written : writes) {
        // With -H each argument is a byte in hexadecimal, so the escape character goes in as 1b
        // and nothing is taken for a key's name.
        std::vector<std::string> args = {"send-keys", "-t", PANE, "-H"};
        // Unsigned, so that a byte above 7f is not sign-extended and still fits two digits.
        for (unsigned char c : written) {
            char hex[3];
            snprintf(hex, sizeof hex, "%02x", c);
            args.push_back(hex);
        }
        const CommandResult sent = run_command(tmux(args));
        EXPECT_EQ(sent.status, 0) << "send-keys failed: " << sent.output;
        std::this_thread::sleep_for(CLICK_HOLD);
    }
}
