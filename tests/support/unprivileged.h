// Checks that run in a child process: with rights, limits or a namespace
// of their own, or as an ordinary user even when the tests run as root.
#pragma once

#include <functional>

// Runs body in a child process and answers its exit status; -1 when the
// child did not exit (a signal ended it).
int run_in_child(const std::function<int()> &body);

// Runs a check in a child process as a user without privileges: "nobody"
// (65534) when the tests run as root, who could enter any directory,
// otherwise the user itself. 0 when the check held, 1 when it did not, 2
// when the child could not drop its privileges, -1 when it did not exit.
int run_unprivileged(const std::function<bool()> &check);
