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
};

// The shell's line after the program: "ENDED-" and its exit status.
inline const char ENDED[] = "ENDED-";
