#include "tty_terminal.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "cells.h"
#include "encoding.h"
#include "terminal_keys.h"

namespace tty {

namespace {

// xterm's any-motion mode: moves are reported without a button held too.
constexpr char MOTION_ON[] = "\033[?1003h";
constexpr char MOTION_OFF[] = "\033[?1003l";
// Short enough that Escape feels immediate, long enough for a key's
// sequence to arrive whole over ssh.
constexpr int ESCAPE_DELAY_MS = 25;

constexpr std::array FATAL_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT};

SCREEN *session = nullptr;
// Curses' own answer to a suspend (Ctrl-Z), put aside while another
// program has the terminal.
struct sigaction cursesSuspend {};
std::array<chtype, static_cast<size_t>(Look::Count)> looks{};

void send(const char *sequence, size_t length)
{
    // write() rather than stdio: this also runs in a signal handler.
    while (length > 0) {
        ssize_t n = write(STDOUT_FILENO, sequence, length);
        if (n <= 0) return;
        sequence += n;
        length -= static_cast<size_t>(n);
    }
}

void restore()
{
    if (session == nullptr) return;
    send(MOTION_OFF, sizeof MOTION_OFF - 1);
    mousemask(0, nullptr);
    endwin();
    delscreen(session);
    session = nullptr;
}

// The terminal is handed back before the signal takes its usual course.
void on_fatal_signal(int sig)
{
    if (session != nullptr) {
        send(MOTION_OFF, sizeof MOTION_OFF - 1);
        endwin();
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void at_exit() { restore(); }

std::terminate_handler run_time_terminate = nullptr;

// An exception that nothing caught still ends the program as the run time
// ends it, but with the terminal handed back first: what the run time says
// of the exception then stands on the shell's screen, not on the dialog's
// alternate screen that endwin takes away.
[[noreturn]] void on_terminate()
{
    restore();
    if (run_time_terminate != nullptr) run_time_terminate();
    std::abort();
}

struct Scheme {
    short fg, bg;
    chtype extra; // added to the colour pair
    chtype mono;  // the whole attribute without colours
};

void choose_looks()
{
    const bool colour = has_colors() && start_color() == OK && COLOR_PAIRS > static_cast<int>(Look::Count);
    const bool grey = colour && COLORS >= 16;
    const std::array<Scheme, static_cast<size_t>(Look::Count)> schemes = {{
        {COLOR_WHITE, COLOR_BLUE, 0, A_NORMAL},                                                    // Desktop
        {COLOR_BLACK, COLOR_WHITE, 0, A_NORMAL},                                                   // Dialog
        {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_REVERSE | A_BOLD},                                     // Title
        {COLOR_BLACK, COLOR_CYAN, 0, A_UNDERLINE},                                                 // Entry
        {COLOR_WHITE, COLOR_BLUE, 0, A_REVERSE},                                                   // EntrySelected
        {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_REVERSE},                                              // Focus
        {COLOR_BLACK, COLOR_WHITE, A_BOLD, A_BOLD},                                                // DefaultButton
        {COLOR_WHITE, COLOR_BLACK, 0, A_NORMAL},                                                   // List
        {COLOR_BLACK, COLOR_CYAN, 0, A_REVERSE},                                                   // ListSelected
        {COLOR_BLACK, COLOR_CYAN, 0, A_REVERSE},                                                   // Menu
        {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_BOLD},                                                 // MenuCursor
        {static_cast<short>(grey ? 8 : COLOR_BLACK), COLOR_WHITE, grey ? A_NORMAL : A_DIM, A_DIM}, // Disabled
        {COLOR_WHITE, COLOR_RED, A_BOLD, A_BOLD},                                                  // MessageBox
    }};
    for (size_t k = 0; k < schemes.size(); ++k) {
        const Scheme &s = schemes[k];
        if (!colour) {
            looks[k] = s.mono;
            continue;
        }
        auto pair = static_cast<short>(k + 1);
        init_pair(pair, s.fg, s.bg);
        looks[k] = COLOR_PAIR(pair) | s.extra;
    }
}

} // namespace

bool terminal_open()
{
    if (session != nullptr) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        fprintf(stderr, "pmwin: the tty driver needs a terminal on standard input and output\n");
        return false;
    }
    // Before curses starts: it writes wide characters in the locale's encoding.
    choose_encoding();
    session = newterm(nullptr, stdout, stdin);
    if (session == nullptr) {
        const char *term = getenv("TERM");
        fprintf(stderr, "pmwin: cannot use the terminal \"%s\"\n", term != nullptr ? term : "");
        return false;
    }
    set_term(session);
    cbreak();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    keypad(stdscr, TRUE);
    learn_other_terminals_keys();
    leaveok(stdscr, FALSE);
    set_escdelay(ESCAPE_DELAY_MS);
    // Presses and releases come raw: the driver tells double-clicks itself.
    mouseinterval(0);
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    send(MOTION_ON, sizeof MOTION_ON - 1);
    choose_looks();
    static bool registered = false;
    if (!registered) {
        atexit(at_exit);
        run_time_terminate = std::set_terminate(on_terminate);
        registered = true;
    }
    for (int sig : FATAL_SIGNALS)
        signal(sig, on_fatal_signal);
    return true;
}

void terminal_close()
{
    restore();
    for (int sig : FATAL_SIGNALS)
        signal(sig, SIG_DFL);
}

void terminal_leave()
{
    if (session == nullptr) return;
    def_prog_mode();
    send(MOTION_OFF, sizeof MOTION_OFF - 1);
    mousemask(0, nullptr);
    endwin();
    // A suspend (Ctrl-Z) now stops this program with the other one and does
    // nothing more. Curses' own answer would, once the job is continued,
    // draw the dialog over the other program, throw away what was typed to
    // it, and count its screen as entered again, so that it would not enter
    // it when the other program ends.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &cursesSuspend);
}

void terminal_return()
{
    if (session == nullptr) return;
    sigaction(SIGTSTP, &cursesSuspend, nullptr);
    reset_prog_mode();
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    send(MOTION_ON, sizeof MOTION_ON - 1);
}

LONG desktop_cx() { return static_cast<LONG>(COLS) * UNITS_PER_COLUMN; }

LONG desktop_cy() { return static_cast<LONG>(LINES) * UNITS_PER_ROW; }

chtype look(Look what) { return looks[static_cast<size_t>(what)]; }

} // namespace tty
