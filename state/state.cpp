#include "state.h"

#include <algorithm>

#include "bounded.h"
#include "edition_traits.h"
#include "ids.h"

namespace {

// The start values other than zeros and plain numbers, which reset_state()
// gives back as well.

// The help table is the search dialog's, a resource of the program's own;
// the library's directory is chosen when the program is built.
constexpr ULONG HELP_TABLE = MAKEULONG(IDD_SEARCHDLG, 0xFFFF);
constexpr HELPINIT HELPINIT_AT_START = {
    32, 0, nullptr, HELP_TABLE, 0, 0, 0, 0, "FOSSIK Help", CMIC_HIDE_PANEL_ID, FOSSIK_HELP_LIBRARY};
constexpr char EDITPGM_AT_START[] = "E.EXE";
// 1 minimises the window at start: the profile's keyword turns the default over.
constexpr USHORT MINFLAG_AT_START = edition.profile_minimise_keyword ? 0 : 1;
// The pattern buffer starts as blanks, as the search overwrites it from its start.
constexpr char SNAMEBUF_AT_START[] =
    "                                                                                 ";

} // namespace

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

const char *const szTitle = edition.title;
const char *const profile = "FOSSIK.PRO";
const char *const savename = "C:\\FOSSAVE.FIL";
HELPINIT helpinit = HELPINIT_AT_START;

char szLocation[CCHTEXT];
char searchfor[CCHTEXT];
char ItemText[CCHLINE];
char szResponse[CCHTEXT];
char browsepgm[CCHPGM];
char editpgm[CCHPGM];

USHORT minflag = MINFLAG_AT_START;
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
char snamebuf[CCHPATTERN];
char *sname = snamebuf;
char pathname[CCHTEXT];
SHORT drvno;
FILEFINDBUF sbuf;
SHORT pgmabort;

namespace {

// The texts that start with words in them; in place before anything reads
// the profile.
bool start_texts()
{
    textcpy(browsepgm, sizeof browsepgm, edition.browse_program);
    textcpy(editpgm, sizeof editpgm, EDITPGM_AT_START);
    textcpy(snamebuf, sizeof snamebuf, SNAMEBUF_AT_START);
    return true;
}

[[maybe_unused]] const bool texts_started = start_texts();

template <typename T> void clear(T &value) { value = T{}; }

template <typename T, size_t N> void clear(T (&values)[N]) { std::fill(values, values + N, T{}); }

} // namespace

void reset_state()
{
    for (HWND *hwnd : {&hwndFrame, &hwndDlg1, &hwndSearchDlg, &hwndSysMenu, &hwndHelp, &hwndTarget})
        *hwnd = NULLHANDLE;
    for (HPOINTER *pointer : {&picon1, &picon2, &hptrIllegal, &hptrProgram})
        *pointer = NULLHANDLE;
    numparms = 0;
    i = 0;
    helpinit = HELPINIT_AT_START;

    clear(szLocation);
    clear(searchfor);
    clear(ItemText);
    clear(szResponse);
    clear(browsepgm);
    clear(editpgm);
    clear(snamebuf);
    clear(pathname);
    start_texts();

    minflag = MINFLAG_AT_START;
    noisy = subdirflag = caseflag = 1;
    displayflag = 0;
    actionflag = IdItem = lix = 0;
    dragflag = acceptflag = lastaccept = 0;

    clear(skiptable);
    clear(d);
    sid = pid = rcode = 0;

    count = 0;
    pattern = 0;
    sname = snamebuf;
    drvno = 0;
    clear(sbuf);
    pgmabort = 0;
}
