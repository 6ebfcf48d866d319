#include "state.h"

#include "bounded.h"
#include "edition_traits.h"
#include "ids.h"

HAB hab;
HMQ hmq;
HWND hwndFrame;
HWND hwndDlg1;
HWND hwndSearchDlg;
HWND hwndSysMenu;
HWND hwndHelp;
HPOINTER picon1;
HPOINTER picon2;
HPOINTER hptrIllegal;
HPOINTER hptrProgram;

SHORT numparms;
USHORT i;

const char *const szTitle = edition::title;
const char *const profile = "FOSSIK.PRO";
const char *const savename = "C:\\FOSSAVE.FIL";
// The help table is the search dialog's, a resource of the program's own;
// the library's directory is chosen when the program is built.
static constexpr ULONG HELP_TABLE = MAKEULONG(IDD_SEARCHDLG, 0xFFFF);
HELPINIT helpinit = {32, 0, nullptr, HELP_TABLE, 0, 0, 0, 0, "FOSSIK Help", CMIC_HIDE_PANEL_ID, FOSSIK_HELP_LIBRARY};

char szLocation[CCHTEXT];
char searchfor[CCHTEXT];
char ItemText[CCHLINE];
char szResponse[CCHTEXT];
char browsepgm[CCHPGM];
// The edition's browse program, in place before anything reads the profile.
[[maybe_unused]] static const bool browse_default =
    (textcpy(browsepgm, sizeof browsepgm, edition::browse_program), true);
char editpgm[CCHPGM] = "E.EXE";

// 1 minimises the window at start: the profile's keyword turns the default over.
USHORT minflag = edition::profile_minimise_keyword ? 0 : 1;
USHORT noisy = 1;
USHORT subdirflag = 1;
USHORT caseflag = 1;
USHORT displayflag = 0;
SHORT actionflag;
SHORT IdItem;
SHORT lix;

SHORT dragflag;
SHORT acceptflag;
SHORT lastaccept;
HWND hwndTarget;

UCHAR skiptable[256];

STARTDATA d;
USHORT sid, pid, rcode;

ULONG count;
USHORT pattern;
// The pattern buffer starts as blanks, as the search overwrites it from its start.
char snamebuf[CCHPATTERN] = "                                                                                 ";
char *sname = snamebuf;
char pathname[CCHTEXT];
SHORT drvno;
FILEFINDBUF sbuf;
SHORT pgmabort;
