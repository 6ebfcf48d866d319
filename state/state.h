// The program's shared state: one process-wide instance of each variable,
// read and written directly by the engine, the dialog and the actions.
#pragma once

#include "doscalls.h"
#include "helpmgr.h"
#include "pmwin.h"
#include "sesmgr.h"

// Texts typed by the user and work texts: 119 characters and the NUL.
constexpr int CCHTEXT = 120;
// Program names of the profile.
constexpr int CCHPGM = 66;
// A list line: date, time, a size of up to 20 digits, and a whole path.
constexpr int CCHLINE = 20 + 20 + CCHMAXPATH + 1;
// The location less its drive part, with the leading "\" and the ".*" the
// search may add.
constexpr int CCHPATTERN = CCHTEXT + 3;

extern HAB hab;
extern HMQ hmq;
extern HWND hwndFrame;
extern HWND hwndDlg1;
extern HWND hwndSearchDlg;
extern HWND hwndSysMenu;
extern HWND hwndHelp;
extern HPOINTER picon1;
extern HPOINTER picon2;
extern HPOINTER hptrIllegal;
extern HPOINTER hptrProgram;

extern SHORT numparms;
extern USHORT i;

extern const char *const szTitle;
extern const char *const profile;
extern const char *const savename;
extern HELPINIT helpinit;

extern char szLocation[CCHTEXT];
extern char searchfor[CCHTEXT];
extern char ItemText[CCHLINE];
extern char szResponse[CCHTEXT];
extern char browsepgm[CCHPGM];
extern char editpgm[CCHPGM];

extern USHORT minflag;
extern USHORT noisy;
extern USHORT subdirflag;
extern USHORT caseflag;
extern USHORT displayflag;
extern SHORT actionflag;
extern SHORT IdItem;
extern SHORT lix;

// The drag of a found file's path to another program's window.
extern SHORT dragflag;   // 1 from the press that starts a drag to its release
extern SHORT acceptflag; // the last query's answer: 1 takes a name, 0 does not
extern SHORT lastaccept; // the answer the pointer shows
extern HWND hwndTarget;  // the window under the pointer at the last query

extern UCHAR skiptable[256];

extern STARTDATA d;
extern USHORT sid, pid, rcode;

// The search in progress.
extern ULONG count; // every match, however many the list took
extern USHORT pattern;
extern char snamebuf[CCHPATTERN]; // the pattern buffer
extern char *sname;               // the name pattern inside it
extern char pathname[CCHTEXT];
extern SHORT drvno;
extern FILEFINDBUF sbuf;
extern SHORT pgmabort;

// Puts every variable above back to the value the program starts with, so
// that a test begins as the program does. hab and hmq stay: the anchor block
// and its queue are made once for the whole process and outlive any search.
void reset_state();
