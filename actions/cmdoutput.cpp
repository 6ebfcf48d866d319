// Output is text for a list line: control bytes show as "?", tabs as blanks
// to the next multiple of eight, and a line too long for one list line goes
// on in the next, never inside a character's bytes.

#include "cmdoutput.h"

#include <cstring>

#include "bounded.h"
#include "crt.h"
#include "ids.h"

namespace {

constexpr size_t CCHOUTLINE = 256;
constexpr size_t TAB = 8;

char output[crt::OUTPUT_KEPT + 1];
size_t outputLength;
int outputCut;

// The list line being built.
char line[CCHOUTLINE];
size_t used;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Adds the line built so far to the list and starts the next; false once
// the list holds no more lines.
bool end_line(HWND hwnd)
{
    line[used] = '\0';
    used = 0;
    const auto at = static_cast<SHORT>(
        SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDD_OUTLIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(line))));
    return at != LIT_MEMERROR && at != LIT_ERROR;
}

// The bytes of the output from `at` that make one character: a lead byte
// and its continuation bytes, else one byte.
size_t character_bytes(size_t at)
{
    size_t bytes = 1;
    if (static_cast<unsigned char>(output[at]) >= 0xC0)
        while (at + bytes < outputLength && bytes < 4 &&
               is_continuation(static_cast<unsigned char>(output[at + bytes])))
            ++bytes;
    return bytes;
}

// How a character is shown: a tab as blanks to the next multiple of eight,
// a control byte as "?", anything else as it is.
void add_character(size_t at, size_t bytes)
{
    const auto c = static_cast<unsigned char>(output[at]);
    if (c == '\t') {
        for (size_t blanks = TAB - used % TAB; blanks > 0; --blanks)
            line[used++] = ' ';
    } else if (c < 0x20 || c == 0x7F) {
        line[used++] = '?';
    } else {
        for (size_t k = 0; k < bytes; ++k)
            line[used++] = output[at + k];
    }
}

void fill_list(HWND hwnd)
{
    used = 0;
    for (size_t at = 0; at < outputLength;) {
        const char c = output[at];
        const bool crlf = c == '\r' && at + 1 < outputLength && output[at + 1] == '\n';
        if (c == '\n' || crlf) {
            if (!end_line(hwnd)) return;
            at += crlf ? 2 : 1;
            continue;
        }
        const size_t bytes = character_bytes(at);
        // TAB bytes is the most any character takes.
        if (used + TAB >= sizeof line && !end_line(hwnd)) return;
        add_character(at, bytes);
        at += bytes;
    }
    if (used > 0 && !end_line(hwnd)) return;
    if (outputCut) {
        textfmt(line, sizeof line, "(more output came: only its first %zu bytes are kept)", sizeof output - 1);
        used = strlen(line);
        end_line(hwnd);
    }
}

MRESULT OUTPUTDLGPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        fill_list(hwnd);
        return MRFROMSHORT(0);
    case WM_CONTROL:
        // Enter in the list, which keeps the keyboard for scrolling, is OK.
        if (SHORT1FROMMP(mp1) == IDD_OUTLIST && SHORT2FROMMP(mp1) == LN_ENTER) WinDismissDlg(hwnd, IDD_OUTOK);
        return MRFROMSHORT(0);
    case WM_COMMAND:
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1));
        return MRFROMSHORT(0);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void show_command_output(HWND hwndOwner)
{
    outputLength = crt::take_output(output, sizeof output, &outputCut);
    if (outputLength == 0) return;
    WinDlgBox(HWND_DESKTOP, hwndOwner, OUTPUTDLGPROC, 0, IDD_OUTPUT, nullptr);
}
