// Runs the typed command once for every selected line of the list, with the
// line's path put at the marker ("@", else, where the edition has it, a "/"
// that begins a word, else at the end) so that the command processor reads
// it as it is: in double quotes, each " in it doubled. After ERASE and DEL
// the lines of files that are gone leave the list. Where the commands'
// output is kept, it is shown when they have run, and the window goes on
// answering while one runs: Cancel stops it. An edition may start each
// command in a session of its own instead, not waiting for it.

#include <cstring>

#include "bounded.h"
#include "cmdoutput.h"
#include "crt.h"
#include "doscalls.h"
#include "edition_traits.h"
#include "engine.h"
#include "filecmd.h"
#include "ids.h"
#include "listline.h"
#include "showmsg.h"
#include "state.h"

namespace {

// The typed command and the path with every byte doubled (the most its
// quotes can take), quotes and a blank around it.
constexpr size_t CCHCOMMAND = CCHTEXT + 2 * CCHLINE + 4;
// What starts a command in a session of its own.
constexpr char OWN_SESSION[] = "START /C ";

// Set when the user stopped a running command: no further one starts.
bool stopped;

// Between the short waits of a running command: the window goes on
// answering, and Cancel stops the command.
int waiting()
{
    stopped = chk_msgq() != 0;
    return stopped ? 1 : 0;
}

MRESULT list(USHORT msg, MPARAM mp1, MPARAM mp2) { return WinSendDlgItemMsg(hwndDlg1, IdItem, msg, mp1, mp2); }

// How the command processor reads the first `end` bytes of a command:
// whether they end inside double quotes ("" inside them is one "), and
// whether their last byte closed a quoted section.
struct Quoting {
    bool inside;
    bool closed;
};

Quoting quoting(const char *text, size_t end)
{
    Quoting q = {false, false};
    for (size_t i = 0; i < end; ++i) {
        q.closed = false;
        if (text[i] != '"') continue;
        if (!q.inside)
            q.inside = true;
        else if (text[i + 1] == '"')
            ++i;
        else
            q = {false, true};
    }
    return q;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Whether the blank-separated word at `at` is the file of a redirection:
// the last byte before the blanks ends one of the shell's redirection
// operators (<, <<, <<-, >, >>, n>, &>, >|, >&, <&).
bool redirected(const char *typed, size_t at)
{
    size_t end = at;
    while (end > 0 && is_blank(typed[end - 1]))
        --end;
    if (end == 0) return false;
    const char last = typed[end - 1];
    const char before = end > 1 ? typed[end - 2] : '\0';
    if (last == '<' || last == '>') return true;
    if (last == '|') return before == '>';
    if (last == '-') return before == '<' && end > 2 && typed[end - 3] == '<';
    if (last == '&') return before == '>' || before == '<';
    return false;
}

// The first "/" that begins a word (at the start or after a blank) outside
// the user's quotes, and that is not the file of a redirection: "DIR /W"
// marks the path, `2>/dev/null` and `> /dev/null` do not. Double quotes
// are read as the command processor reads them, everywhere; single quotes,
// which it hands on to the shell, only outside them.
const char *slash_marker(const char *typed)
{
    bool inDouble = false;
    bool inSingle = false;
    for (size_t i = 0; typed[i] != '\0'; ++i) {
        const char c = typed[i];
        if (c == '"') {
            if (inDouble && typed[i + 1] == '"')
                ++i;
            else
                inDouble = !inDouble;
        } else if (inDouble) {
            continue;
        } else if (c == '\'') {
            inSingle = !inSingle;
        } else if (!inSingle && c == '/' && (i == 0 || is_blank(typed[i - 1])) && !redirected(typed, i)) {
            return typed + i;
        }
    }
    return nullptr;
}

} // namespace

// Inside the user's quotes the path joins them; right after a quote the user
// closed, it joins that quoted section; elsewhere it gets quotes of its own.
bool build_file_command(char *built, size_t size, const char *typed, const char *path)
{
    built[0] = '\0';
    size_t doubled = strlen(path);
    for (const char *c = path; *c != '\0'; ++c)
        doubled += *c == '"';
    if (strlen(typed) + doubled + 4 >= size) return false;

    const char *marker = strchr(typed, '@');
    if (edition.slash_marks_path && marker == nullptr) marker = slash_marker(typed);
    if (marker == nullptr) {
        // The path is a word of its own after the command.
        textcpy(built, size, typed);
        if (quoting(typed, strlen(typed)).inside) textcat(built, size, "\"");
        textcat(built, size, " \"");
        textcat_doubled(built, size, path);
        textcat(built, size, "\"");
        return true;
    }
    const auto at = static_cast<size_t>(marker - typed);
    const Quoting q = quoting(typed, at);
    textfmt(built, size, "%.*s", static_cast<int>(q.closed ? at - 1 : at), typed);
    if (!q.inside && !q.closed) textcat(built, size, "\"");
    textcat_doubled(built, size, path);
    if (!q.inside) {
        textcat(built, size, "\"");
        // The blank keeps the user's next word apart ("DIR /W" gives DIR, the
        // path, W); before a single quote it would join the shell's quoted
        // word and change the name.
        if (marker[1] != '\'') textcat(built, size, " ");
    }
    textcat(built, size, marker + 1);
    return true;
}

namespace {

// Runs the built command, and tells when it failed or could not be built.
void run(HWND hwnd, bool whole, const char *built)
{
    char message[CCHCOMMAND + sizeof OWN_SESSION + 40];
    if constexpr (edition.command_in_own_session) {
        char started[CCHCOMMAND + sizeof OWN_SESSION];
        textcat(textcpy(started, sizeof started, OWN_SESSION), sizeof started, built);
        const int rc = whole ? crt::system(started) : ERROR_FILENAME_EXCED_RANGE;
        if (rc == 0) return;
        textfmt(message, sizeof message, "%d = RC from %s", rc, started);
    } else {
        if (whole && (crt::system(built) == 0 || stopped)) return;
        textfmt(message, sizeof message, "Error Executing: %s", built);
    }
    ShowMsg(hwnd, message);
}

// Whether the command is the command processor's ERASE or DEL: its first
// word, read as the processor reads it (blanks before it skipped, double
// quotes taken away), is one of them in any case. DELUSER is another
// program, and " ERASE" still erases.
bool is_erase_command(const char *typed)
{
    const char *c = typed;
    while (is_blank(*c))
        ++c;
    char word[sizeof "ERASE"];
    size_t n = 0;
    bool inside = false;
    for (; *c != '\0' && (inside || !is_blank(*c)); ++c) {
        char letter = *c;
        if (letter == '"') {
            if (!inside || c[1] != '"') {
                inside = !inside;
                continue;
            }
            ++c;
        }
        if (n + 1 == sizeof word) return false;
        word[n++] = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
    word[n] = '\0';
    return strcmp(word, "ERASE") == 0 || strcmp(word, "DEL") == 0;
}

// Whether the listed file is gone from its path: nothing stands there, or
// another file does.
bool gone(const char *path)
{
    const USHORT rc = os2_check_found(path);
    return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_NOT_THE_FOUND_FILE;
}

// Each selected line in turn, from the top. A line handled is deselected,
// or, after ERASE or DEL, removed when its file is gone; one whose file is
// still there stays selected, so the walk goes on after it rather than
// asking for the first selected line again.
void run_on_selection(HWND hwnd)
{
    char typed[CCHTEXT];
    WinQueryWindowText(WinWindowFromID(hwnd, IDD_CMDENTRY), sizeof typed, typed);
    if (typed[0] == '\0') return;
    if constexpr (edition.command_upper_cased) textupper(typed);
    const bool removes = is_erase_command(typed);

    stopped = false;
    crt::system_waiting = waiting;
    SHORT after = LIT_FIRST;
    for (;;) {
        lix = static_cast<SHORT>(SHORT1FROMMR(list(LM_QUERYSELECTION, MPFROMSHORT(after), MPVOID())));
        if (lix == LIT_NONE) break;
        // Deselecting or deleting a line tells the search dialog, which
        // sets lix and ItemText again.
        const SHORT line = lix;
        const auto index = static_cast<USHORT>(line);
        list(LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof ItemText), MPFROMP(ItemText));
        if (is_found_text_line(ItemText)) {
            list(LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(FALSE));
            after = line;
        } else {
            hitpath(ItemText, ItemText, sizeof ItemText);
            char built[CCHCOMMAND];
            const bool whole = build_file_command(built, sizeof built, typed, ItemText);
            WinSetDlgItemText(hwnd, IDD_CMDENTRY, built);
            run(hwnd, whole, built);
            if (!removes) {
                list(LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(FALSE));
                after = line;
            } else if (gone(ItemText)) {
                // The next line takes its index.
                list(LM_DELETEITEM, MPFROMSHORT(index), MPVOID());
            } else {
                after = line;
            }
        }
        if (stopped || chk_msgq()) break;
    }
    crt::system_waiting = nullptr;
    show_command_output(hwnd);
    WinDismissDlg(hwnd, 1);
}

} // namespace

MRESULT SEARCHDLGPROC2(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        WinSendDlgItemMsg(hwnd, IDD_CMDENTRY, EM_SETTEXTLIMIT, MPFROMSHORT(edition.entry_limit), MPVOID());
        return MRFROMSHORT(0);
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == IDD_CMDENTER) run_on_selection(hwnd);
        if (SHORT1FROMMP(mp1) == IDD_CMDCANCEL) WinDismissDlg(hwnd, 1);
        return MRFROMSHORT(0);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
