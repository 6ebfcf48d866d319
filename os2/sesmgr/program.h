// Which host program a program name stands for. Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os2def.h"

namespace sesmgr {

struct Program {
    std::vector<std::string> argv;  // host path of the program, then words it always takes
    bool needsTerminal = false;     // the user's editor talks to a terminal
    bool ownWindow = false;         // the desktop's opener shows a window of its own
};

// Equal but for the letter case, as the platform compares names.
bool same_blind(std::string_view a, std::string_view b);

// A drive path as the program writes one: a letter and a colon first.
bool is_drive_path(std::string_view word);

// The host program for a drive path, a host path or a bare name looked up on
// PATH; a name ending in ".EXE" that the host does not know is tried without
// it, and "E.EXE" is the user's editor, else the desktop's opener.
// NO_ERROR, ERROR_FILE_NOT_FOUND, or the drive path's own error.
USHORT find_program(std::string_view name, Program &program);

// A regular file of that name in a directory of PATH.
bool find_on_path(std::string_view name, std::string &hostPath);

}  // namespace sesmgr
