// Runs a host program without a shell and collects what it printed.
#pragma once

#include <string>
#include <vector>

struct CommandResult {
    int status = -1;    // exit status, -1 when it could not run or did not exit
    std::string output; // standard output and standard error together
};

// The program is looked up in PATH; TMUX is left out of its environment so
// that a tmux the tests start is never taken for the one they run in.
CommandResult run_command(const std::vector<std::string> &argv);
