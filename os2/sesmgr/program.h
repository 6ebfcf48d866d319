// Which host program a program name stands for. Layer-internal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os2def.h"

namespace sesmgr {

struct Program {
    std::vector<std::string> argv; // host path of the program, then words it always takes
    bool needsTerminal = false;    // the editor or pager talks to a terminal
    bool ownWindow = false;        // the desktop's opener shows a window of its own
};

// Equal but for the letter case, as the platform compares names.
bool same_blind(std::string_view a, std::string_view b);

// A drive path as the program writes one: a letter and a colon first.
bool is_drive_path(std::string_view word);

// The host program for a drive path, a host path or a bare name looked up on
// PATH: as given, then in lower case; a name ending in ".EXE" that the host
// does not know is tried without it, as given, then in lower case. "E.EXE"
// and "FVP.EXE" are the user's editor and file viewer (system_program.h).
// NO_ERROR, ERROR_FILE_NOT_FOUND, ERROR_NO_EDITOR, ERROR_NO_FILE_VIEWER, or
// the drive path's own error.
USHORT find_program(std::string_view name, bool terminalGiven, Program &program);

// The host path that a drive path, a host path or a bare name names, found
// as find_program finds a program that is none of the platform's own.
// NO_ERROR, ERROR_FILE_NOT_FOUND, or the drive path's own error.
USHORT find_host_program(std::string_view name, std::string &hostPath);

// The first of a bare name's candidates above that PATH holds, for a shell
// to find; the name itself when PATH holds none.
std::string host_program_name(std::string_view name);

// A regular file of that name in a directory of PATH.
bool find_on_path(std::string_view name, std::string &hostPath);

} // namespace sesmgr
