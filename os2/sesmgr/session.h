// What a start record asks to run, as a host command line. Layer-internal.
#pragma once

#include <string>
#include <vector>

#include "sesmgr.h"

namespace sesmgr {

struct Session {
    std::vector<std::string> argv; // host path of the program first
    bool needsTerminal = false; // command processor sessions but the desktop opener's, and the user's editor or pager
};

// The program named by the record with its inputs: "CMD.EXE /C text" runs
// the text through the host shell, split and converted as the command
// processor's system does (double quotes may open anywhere in a word and ""
// inside them is one ", quoted text is never expanded, drive paths become
// quoted host paths), after checking that the program it names exists.
// NO_ERROR, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_INVALID_PARAMETER, ERROR_NO_EDITOR, ERROR_NO_FILE_VIEWER, or the
// error of a drive path that names the program, stands in the command text
// or in a plain program's inputs (ERROR_INVALID_NAME: it names a file that
// cannot be told apart from another). terminalGiven: whether a session that
// needs a terminal will get one, which decides what "FVP.EXE" is on a
// display.
USHORT build_session(const STARTDATA &sd, bool terminalGiven, Session &session);

} // namespace sesmgr
