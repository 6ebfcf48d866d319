// "E.EXE" and "FVP.EXE", the platform's editor and file viewer, as the host
// programs that stand for them. Layer-internal.
#pragma once

#include <string_view>

#include "os2def.h"
#include "program.h"

namespace sesmgr {

// Whether the name is one of them, in any letter case.
bool is_system_program(std::string_view name);

// The first of the system program's candidates that is an executable file:
// "E.EXE" is $VISUAL, $EDITOR (each with its words), sensible-editor,
// editor, the desktop's opener where there is a display, then vi; "FVP.EXE"
// is $PAGER, sensible-pager, pager, less, more, then the desktop's opener
// where there is a display. On a display where the session can be given no
// terminal (terminalGiven), the pagers give way to the opener, and are
// taken only when there is none. ERROR_NO_EDITOR or ERROR_NO_FILE_VIEWER
// when no candidate is found; ERROR_FILE_NOT_FOUND for any other name.
USHORT find_system_program(std::string_view name, bool terminalGiven, Program &program);

} // namespace sesmgr
