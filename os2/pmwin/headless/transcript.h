// What the headless driver prints: one line each, to stdout at once, and
// kept for whoever reads it back.
#pragma once

#include <string>
#include <vector>

void say(std::string line);
const std::vector<std::string> &transcript_lines();
void transcript_clear();
