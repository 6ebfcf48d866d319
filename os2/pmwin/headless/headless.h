// The driver without a screen, for tests and scripted runs. Message boxes
// are printed and answered OK; what it printed can be read back.
#pragma once

#include <string>
#include <vector>

struct PmDriver;
extern const PmDriver headless_driver;

// The lines printed for message boxes, oldest first.
std::vector<std::string> headless_transcript();
void headless_clear_transcript();
