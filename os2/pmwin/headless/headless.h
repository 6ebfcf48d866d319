// The driver without a screen, for tests and scripted runs. With PMSCRIPT
// naming a file, that script is its input; message boxes (answered OK),
// alarms, pointers, dumps, script errors, tones, sessions and commands run
// are printed, one line each, and what it printed can be read back.
#pragma once

#include <string>
#include <vector>

struct PmDriver;
extern const PmDriver headless_driver;

// The lines printed, oldest first.
std::vector<std::string> headless_transcript();
void headless_clear_transcript();
