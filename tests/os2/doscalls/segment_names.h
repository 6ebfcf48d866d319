// The host names of giveable segments that one process holds, for tests
// that check what a process leaves behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Whatever the start time in the name: a test's processes end before it
// asks.
std::vector<std::string> segment_names_of(pid_t pid);
