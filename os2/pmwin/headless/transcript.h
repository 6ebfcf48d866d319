// What the headless driver prints: one line each, to stdout at once (a dump
// as a whole). A run of the program only prints; a process that reads the
// lines back (a test) asks for them first, and then keeps the newest,
// within a bound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// At most this many bytes (texts and their strings) are kept for a reader;
// older lines make way for newer ones.
constexpr size_t TRANSCRIPT_KEPT = 256 * 1024;

void say(const std::string &line);

// While one lives, printed lines are flushed together when it ends rather
// than one by one, so that a dump of a long list is one write.
class SayTogether {
public:
    SayTogether();
    ~SayTogether();
    SayTogether(const SayTogether &) = delete;
    SayTogether &operator=(const SayTogether &) = delete;
};
// The lines kept since transcript_clear(), oldest first.
std::vector<std::string> transcript_lines();
// Forgets what was kept, and keeps the lines printed from now on.
void transcript_clear();
// Bytes kept now, counted as for the bound.
size_t transcript_bytes();
