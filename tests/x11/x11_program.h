// The real program on the X11 driver, on the test's X server, with a home
// directory of its own: C: is home/ and is its working directory, bin/ is
// first on its PATH, and a session that wants a terminal window runs
// through bin/terminal, which only runs the command. Variables of the
// test's own (NAME=value) come after these. The program is killed at the
// end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "temptree.h"

class X11Program {
public:
    // Runs fossik430 unless another binary is named.
    X11Program(const TempTree &tree, const std::string &display, const std::vector<std::string> &args,
               const std::vector<std::string> &environment = {}, const std::string &binary = FOSSIK430);
    ~X11Program();
    X11Program(const X11Program &) = delete;
    X11Program &operator=(const X11Program &) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // False once the program has ended.
    bool running();
    // What it wrote to its standard output and error so far.
    std::string output() const;

private:
    const TempTree &tree_;
    pid_t pid_ = -1;
    bool ended_ = false;
};
