// Session manager: the record that describes a program to start in a
// session of its own.
#pragma once

#include "os2def.h"

#pragma pack(push, 1)
struct STARTDATA {
    USHORT Length;  // bytes of the record the caller fills in
    USHORT Related; // 1: a child session of the caller
    USHORT FgBg;    // 0: foreground
    USHORT TraceOpt;
    PCSZ PgmTitle;
    PCSZ PgmName;
    PCSZ PgmInputs;
    PVOID TermQ;
    PVOID Environment;
    USHORT InheritOpt;  // 1: inherit from the caller, not from the shell
    USHORT SessionType; // 0: chosen from the program
    PCSZ IconFile;
    ULONG PgmHandle;
    USHORT PgmControl;
    USHORT InitXPos;
    USHORT InitYPos;
    USHORT InitXSize;
    USHORT InitYSize;
};
#pragma pack(pop)
typedef STARTDATA *PSTARTDATA;

// The layer's own answer for a session that needs a terminal and can get
// none: on a display without a terminal emulator, outside a terminal.
constexpr USHORT ERROR_NO_TERMINAL = 1001;

// The layer's own answers for the platform's editor "E.EXE" and its file
// viewer "FVP.EXE" when none of the host programs that may stand for them is
// there: the user has to name one.
constexpr USHORT ERROR_NO_EDITOR = 1002;
constexpr USHORT ERROR_NO_FILE_VIEWER = 1003;

// Starts the program that the record names in a session of its own and
// returns at once; the session's id and the program's process id go to
// pidSession and ppid. NO_ERROR, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_BAD_EXE_FORMAT, ERROR_INVALID_PARAMETER, ERROR_NO_TERMINAL,
// ERROR_NO_EDITOR, ERROR_NO_FILE_VIEWER (nothing was started), or a drive
// path's own ERROR_PATH_NOT_FOUND or ERROR_INVALID_DRIVE.
USHORT DosStartSession(PSTARTDATA psd, PUSHORT pidSession, PUSHORT ppid);
