// The driver without a screen, for tests and scripted runs. With PMSCRIPT
// naming a file, that script is its input; message boxes (answered OK),
// alarms, pointers, dumps, script errors, tones, sessions and commands run
// are printed, one line each. A process that reads the lines back starts
// keeping them with headless_clear_transcript(); a run that never asks
// keeps none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PmDriver;
extern const PmDriver headless_driver;

// The lines printed since headless_clear_transcript(), oldest first; only
// the newest are kept, within a bound (transcript.h).
std::vector<std::string> headless_transcript();
// Forgets the lines kept, and keeps those printed from now on.
void headless_clear_transcript();
// Bytes the kept lines hold.
size_t headless_transcript_bytes();
