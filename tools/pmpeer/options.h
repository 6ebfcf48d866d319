// pmpeer's command line.
#pragma once

#include <string>

#include "os2def.h"

struct PeerOptions {
    std::string title = "pmpeer";
    // The frame's place on the desktop, in pixels from its bottom-left.
    LONG x = 100, y = 100, cx = 320, cy = 200;
    // What messages from WM_USER up are answered.
    ULONG answer = 1;
    // Print a send and then never reply.
    bool silent = false;
    // Send WM_USER back to the handle in mp2 of a sent WM_USER+1 before
    // replying: only the drag's messages cross processes.
    bool call_back = false;
    // A push button in the client's lower-left corner.
    bool control = false;
    // Read and free the segment that a posted WM_USER+1 names.
    bool receive = false;
};

enum class Parsed { Run, Help, Wrong };

// Wrong comes with the reason on stderr.
Parsed parse_options(int argc, char **argv, PeerOptions &options);
void print_help();
