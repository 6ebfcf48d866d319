// The script that drives a headless run (PMSCRIPT): its lines, and when
// each is carried out.
#pragma once

#include "../driver.h"

// Reads the script; when it cannot, says why on stderr and input ends.
void script_open(const char *path);
// No script: input ends at once.
void script_forget();
// One read of input: carries out what is due at this kind of read.
InputState script_read(InputWait wait);
