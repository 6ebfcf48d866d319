#include "transcript.h"

#include <cstdio>
#include <deque>

namespace {

struct Transcript {
    bool keeping = false; // a reader has asked for the lines
    std::deque<std::string> lines;
    size_t bytes = 0; // held by lines
    int together = 0; // SayTogether objects alive
};

Transcript transcript;

// What one kept line holds: its text and its string.
size_t held(const std::string &line) { return line.size() + sizeof line; }

void keep(const std::string &line)
{
    // What is kept is always the newest lines, without a gap: a line that
    // alone passes the bound leaves nothing kept.
    if (held(line) > TRANSCRIPT_KEPT) {
        transcript.lines = {};
        transcript.bytes = 0;
        return;
    }
    while (transcript.bytes + held(line) > TRANSCRIPT_KEPT) {
        transcript.bytes -= held(transcript.lines.front());
        transcript.lines.pop_front();
    }
    transcript.lines.push_back(line);
    transcript.bytes += held(line);
}

} // namespace

void say(const std::string &line)
{
    // Flushed line by line, so that a reader sees each as it happens, also
    // when the program is killed afterwards.
    fwrite(line.data(), 1, line.size(), stdout);
    fputc('\n', stdout);
    if (transcript.together == 0) fflush(stdout);
    if (transcript.keeping) keep(line);
}

SayTogether::SayTogether() { ++transcript.together; }

SayTogether::~SayTogether()
{
    if (--transcript.together == 0) fflush(stdout);
}

std::vector<std::string> transcript_lines() { return {transcript.lines.begin(), transcript.lines.end()}; }

void transcript_clear()
{
    transcript.lines = {};
    transcript.bytes = 0;
    transcript.keeping = true;
}

size_t transcript_bytes() { return transcript.bytes; }
