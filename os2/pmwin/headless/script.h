// The script that drives a headless run (PMSCRIPT): its lines, and when
// each is carried out.
#pragma once

#include "../driver.h"

#include <cstddef>

// The largest script read: far more than a person writes or a test makes.
constexpr size_t SCRIPT_MAX = 1024 * 1024;

// Reads the script, a regular file of at most SCRIPT_MAX bytes, without
// ever waiting to open it; when it cannot, says why on stderr and input
// ends.
void script_open(const char *path);
// No script: input ends at once.
void script_forget();
// One read of input: carries out what is due at this kind of read.
InputState script_read(InputWait wait);
