// The real program started in a tmux pane as a user starts it from a shell,
// with a home directory of its own (C: through the default drive map) that
// is also its working directory, and a profile that keeps the dialog open.
// After the program the shell says how it ended and how the terminal is set.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "screen.h"
#include "temptree.h"
#include "tmux_pane.h"

class TerminalProgram {
public:
    explicit TerminalProgram(int columns = TmuxPane::COLUMNS, int rows = TmuxPane::ROWS);

    // The files a test searches go under home/.
    const TempTree &tree() const { return tree_; }
    TmuxPane &pane() { return pane_; }

    // Adds NAME=value to the program's environment; before start.
    void add_environment(const std::string &assignment) { env_.push_back(assignment); }
    // The shell starts the program as a job of its own, as an interactive
    // shell does: a suspend (Ctrl-Z) stops it and hands the terminal back
    // to the shell, which prints STOPPED and, at the next Enter, continues
    // it in the foreground (fg). Before start.
    void start_as_job() { as_job_ = true; }
    // Starts the program (fossik430 unless another binary is named).
    bool start(const std::vector<std::string> &args = {}, const std::string &binary = FOSSIK430);
    // The program's process, once it has started.
    pid_t pid() const;
    // Waits for the opened dialog and answers where its title line is.
    std::optional<Cell> await_dialog();
    // Waits for the line the shell prints when the program has ended.
    bool await_end();

private:
    TempTree tree_;
    TmuxPane pane_;
    std::vector<std::string> env_;
    bool as_job_ = false;
};

// The shell's line after the program: "ENDED-" and its exit status.
inline const char ENDED[] = "ENDED-";
// The shell's line when the program was stopped as a job.
inline const char STOPPED[] = "STOPPED-";
