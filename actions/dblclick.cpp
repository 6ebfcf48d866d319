// The double-click actions: Execute starts the file itself, Edit and Browse
// start the command processor with the editor or the browse program on it,
// Command opens the File Command dialog for every selected line, the one
// double-clicked among them.

#include <cstring>

#include "bounded.h"
#include "dblclick.h"
#include "edition_traits.h"
#include "engine.h"
#include "filecmd.h"
#include "ids.h"
#include "listline.h"
#include "showmsg.h"
#include "stale.h"
#include "state.h"

namespace {

// Texts the session record points at: they must outlive the start. The
// command processor's inputs hold a program name and a whole path in
// quotes, each " in it doubled.
char title[CCHLINE];
char program[CCHLINE];
char inputs[2 * CCHLINE + CCHPGM + 16];

// Two files whose names show alike in the list: the path names both, and
// nothing may act on either.
constexpr char LOOKALIKE[] =
    "%s cannot be told apart from another file whose name shows the same, so nothing was started.";

SHORT first_selected(HWND hwnd)
{
    return static_cast<SHORT>(
        SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IdItem, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID())));
}

SHORT cursor_line(HWND hwnd)
{
    return static_cast<SHORT>(
        SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IdItem, LM_QUERYSELECTION, MPFROMSHORT(LIT_CURSOR), MPVOID())));
}

// " /C ", the program name when there is one, and the path in double
// quotes with each " in it doubled, as the command processor reads it.
void processor_inputs(const char *pgm, const char *path)
{
    if (pgm != nullptr)
        textfmt(inputs, sizeof inputs, " /C %s \"", pgm);
    else
        textcpy(inputs, sizeof inputs, " /C \"");
    textcat(textcat_doubled(inputs, sizeof inputs, path), sizeof inputs, "\"");
}

// True, after saying so, when the start failed because the path names two
// files that show alike.
bool lookalike(HWND hwnd, const char *path)
{
    if (rcode != ERROR_INVALID_NAME) return false;
    char message[CCHLINE + sizeof LOOKALIKE];
    textfmt(message, sizeof message, LOOKALIKE, path);
    ShowMsg(hwnd, message);
    return true;
}

// True, after saying so, when the start was refused because the path no
// longer reaches the file the search listed there.
bool not_found_file(HWND hwnd, const char *path)
{
    if (rcode != ERROR_NOT_THE_FOUND_FILE) return false;
    say_not_found_file(hwnd, path);
    return true;
}

// True, after saying so, when the program needs a terminal and there is
// none: nothing was started.
bool no_terminal(HWND hwnd, const char *name)
{
    if (rcode != ERROR_NO_TERMINAL) return false;
    char message[CCHLINE + 40];
    textfmt(message, sizeof message, "no terminal for %s: set TERMINAL", name);
    ShowMsg(hwnd, message);
    return true;
}

// True, after saying which variables name one, when the program is the
// platform's editor or file viewer and no program that may stand for it is
// there: the profile named none, so it is not the profile to blame.
bool none_to_stand_for(HWND hwnd, const char *name)
{
    const char *format = rcode == ERROR_NO_EDITOR        ? "No editor found for %s: set VISUAL or EDITOR"
                         : rcode == ERROR_NO_FILE_VIEWER ? "No file viewer found for %s: set PAGER"
                                                         : nullptr;
    if (format == nullptr) return false;
    char message[CCHLINE + 48];
    textfmt(message, sizeof message, format, name);
    ShowMsg(hwnd, message);
    return true;
}

// True, after saying so, when the layer knows why the start failed better
// than a return code tells it.
bool explained(HWND hwnd, const char *path, const char *name)
{
    return lookalike(hwnd, path) || not_found_file(hwnd, path) || no_terminal(hwnd, name) ||
           none_to_stand_for(hwnd, name);
}

void start(const char *pgmTitle, const char *pgmName, const char *pgmInputs)
{
    textcpy(title, sizeof title, pgmTitle);
    textcpy(program, sizeof program, pgmName);
    if (pgmInputs != inputs) textcpy(inputs, sizeof inputs, pgmInputs);
    d.PgmTitle = title;
    d.PgmName = program;
    d.PgmInputs = inputs;
    rcode = DosStartSession(&d, &sid, &pid);
}

// The file runs in its own directory, where the edition says so: that drive
// and directory become current.
void execute(HWND hwnd, const char *path)
{
    // Not even its directory is entered when it is no longer the file found.
    if (os2_check_found(path) == ERROR_NOT_THE_FOUND_FILE) {
        say_not_found_file(hwnd, path);
        return;
    }
    const auto drive = static_cast<USHORT>((path[0] | 0x20) - 0x60);
    if (edition.execute_in_files_directory && DosSelectDisk(drive) == NO_ERROR) {
        char copy[CCHLINE];
        char dir[CCHLINE];
        textcpy(copy, sizeof copy, path);
        USHORT split = findpath(dir, sizeof dir, copy);
        if (split > 0) DosChDir(strlen(dir) > 2 && dir[1] == ':' ? dir + 2 : dir, 0);
    }
    // A command file runs through the command processor; the path is quoted
    // so that blanks in it stay part of it.
    if (strstr(path, ".CMD") != nullptr) {
        processor_inputs(nullptr, path);
        start(path, "CMD.EXE", inputs);
    } else {
        start(path, path, "");
    }
    if (rcode != 0 && !explained(hwnd, path, path)) {
        char message[CCHLINE + 40];
        textfmt(message, sizeof message, "%d = RC from DosStartSesssion %s", rcode, path);
        ShowMsg(hwnd, message);
    }
}

void edit_or_browse(HWND hwnd, const char *pgm, const char *failed, const char *path)
{
    processor_inputs(pgm, path);
    start(pgm, "CMD.EXE", inputs);
    if (rcode != 0 && !explained(hwnd, path, pgm)) {
        char message[CCHTEXT + 3 * CCHPGM];
        textfmt(message, sizeof message, failed, rcode, pgm, pgm, profile);
        ShowMsg(hwnd, message);
    }
}

void clear_selection(HWND hwnd)
{
    for (lix = first_selected(hwnd); lix != LIT_NONE; lix = first_selected(hwnd))
        WinSendDlgItemMsg(hwnd, IdItem, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(lix)), MPFROMSHORT(FALSE));
}

} // namespace

void dblclick(HWND hwnd, USHORT idList)
{
    IdItem = static_cast<SHORT>(idList);
    // The line double-clicked, or the one Enter was pressed on, whatever
    // else is selected; Command works on the whole selection instead.
    lix = cursor_line(hwnd);
    // An empty list has no cursor line and names no file.
    if (lix == LIT_NONE) return;
    WinSendDlgItemMsg(hwnd, IdItem, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(lix), sizeof ItemText),
                      MPFROMP(ItemText));
    if (is_found_text_line(ItemText)) {
        if constexpr (edition.beeps) DosBeep(400, 200);
        return;
    }
    hitpath(ItemText, ItemText, sizeof ItemText);
    if (strlen(ItemText) < 4) return;
    // Command runs on the selected lines, and the line double-clicked is
    // always one of them: the double-click's first press may have toggled
    // its selection off.
    if (actionflag == 4)
        WinSendDlgItemMsg(hwnd, IdItem, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(lix)), MPFROMSHORT(TRUE));
    if (edition.beeps && noisy) {
        DosBeep(1440, 40);
        DosBeep(1760, 40);
    }
    switch (actionflag) {
    case 1:
        execute(hwnd, ItemText);
        break;
    case 2:
        edit_or_browse(hwnd, editpgm, edition.edit_failed, ItemText);
        break;
    case 3:
        edit_or_browse(hwnd, browsepgm, edition.browse_failed, ItemText);
        break;
    case 4:
        WinDlgBox(HWND_DESKTOP, hwndFrame, SEARCHDLGPROC2, 0, IDD_CMDDLG, nullptr);
        break;
    default:
        break;
    }
    if (actionflag != 4) clear_selection(hwnd);
}
