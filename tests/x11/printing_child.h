// A program that the test starts on its X server and that tells what
// happens to it in lines on its standard output. It is killed at the end,
// and ends with the test's process too.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class PrintingChild {
public:
    // Runs argv[0] with DISPLAY set to display.
    PrintingChild(const std::string &display, const std::vector<std::string> &argv);
    ~PrintingChild();
    PrintingChild(const PrintingChild &) = delete;
    PrintingChild &operator=(const PrintingChild &) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the next line that begins with prefix and gives it; empty
    // (and a test failure) when none comes. The bound only keeps a broken
    // program from hanging the tests.
    std::string await_line(const std::string &prefix);
    // The next such line if one is already printed or comes within ms.
    bool line_within(const std::string &prefix, int ms, std::string &line);
    // Ends the program now, as a crash would.
    void kill_now();
    // Waits for the program to end on its own: true when it exited with 0;
    // false, and the program killed, when it did not end within the bound.
    bool wait_for_clean_exit();

private:
    bool read_line(std::string &line, int ms);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};
