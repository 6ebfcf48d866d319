// Runs the real program on the headless driver with a script, in a home
// directory of its own, and hands back what it printed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "temptree.h"

struct Outcome {
    int status = -1;                 // exit status, -1 when it did not exit by itself
    std::vector<std::string> lines;  // what it printed, line by line
    std::vector<std::string> errors; // what it wrote to standard error, line by line
    // The lines of the first dump, from "window" to "end".
    std::vector<std::string> dump(size_t which = 0) const;
    // The printed lines that begin with a prefix.
    std::vector<std::string> starting(const std::string &prefix) const;
};

// The list box's lines of a dump: each line's text between its quotes.
std::vector<std::string> list_lines(const std::vector<std::string> &dump);

// How a run differs from the default one.
struct RunOptions {
    // NAME=value pairs added to the environment; a later one wins.
    std::vector<std::string> env;
    // The program is killed after this long; a hang then fails fast.
    std::chrono::milliseconds timeout{60000};
    // The binary to run; empty: fossik430 of this build. Initialised here so
    // that options given as {env, timeout} may leave it out.
    std::string program{};
    // The program's address space is held to this many bytes (RLIMIT_AS);
    // 0 leaves it as the tests' own.
    unsigned long long address_space = 0;
};

// The program sees home/ as its home directory (so C: is home/ through the
// default drive map) and its working directory; the script is the lines
// given.
Outcome run_program(const TempTree &tree, const std::vector<std::string> &args, const std::string &script,
                    const RunOptions &options = {});
