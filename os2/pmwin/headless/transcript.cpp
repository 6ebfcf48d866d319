#include "transcript.h"

#include <cstdio>

namespace {

std::vector<std::string> lines;

} // namespace

void say(std::string line)
{
    // Flushed line by line, so that a reader sees each as it happens, also
    // when the program is killed afterwards.
    fputs(line.c_str(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
    lines.push_back(std::move(line));
}

const std::vector<std::string> &transcript_lines() { return lines; }

void transcript_clear() { lines.clear(); }
