// Output is text for a list line: control bytes show as "?", tabs as blanks
// to the next multiple of eight, and a line too long for one list line goes
// on in the next, never inside a character's bytes.

#include "cmdoutput.h"

#include "bounded.h"
#include "crt.h"
#include "ids.h"

namespace {

constexpr size_t CCHOUTLINE = 256;
constexpr int TAB = 8;

char output[CRT_OUTPUT_KEPT + 1];
size_t outputLength;
int outputCut;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// False once the list holds no more lines.
bool add_line(HWND hwnd, const char *text)
{
    const auto at = static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, IDD_OUTLIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text))));
    return at != LIT_MEMERROR && at != LIT_ERROR;
}

void fill_list(HWND hwnd)
{
    char line[CCHOUTLINE];
    size_t used = 0;
    size_t i = 0;
    while (i < outputLength) {
        const auto c = static_cast<unsigned char>(output[i]);
        const bool ends = c == '\n' || (c == '\r' && i + 1 < outputLength && output[i + 1] == '\n');
        size_t width = c == '\t' ? TAB - used % TAB : 1;
        // A character's bytes stay on one list line.
        if (c >= 0xC0)
            while (i + width < outputLength && width < 4 && is_continuation(static_cast<unsigned char>(output[i + width])))
                ++width;
        if (!ends && used + width >= sizeof line) {
            line[used] = '\0';
            if (!add_line(hwnd, line)) return;
            used = 0;
            continue;
        }
        if (ends) {
            line[used] = '\0';
            if (!add_line(hwnd, line)) return;
            used = 0;
            i += c == '\r' ? 2 : 1;
            continue;
        }
        if (c == '\t') {
            for (size_t k = 0; k < width; ++k) line[used++] = ' ';
        } else if (c < 0x20 || c == 0x7F) {
            line[used++] = '?';
        } else {
            for (size_t k = 0; k < width; ++k) line[used++] = output[i + k];
        }
        i += c == '\t' ? 1 : width;
    }
    if (used > 0) {
        line[used] = '\0';
        if (!add_line(hwnd, line)) return;
    }
    if (outputCut) {
        char note[80];
        textfmt(note, sizeof note, "(more output came: only its first %zu bytes are kept)", sizeof output - 1);
        add_line(hwnd, note);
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

}  // namespace

void show_command_output(HWND hwndOwner)
{
    outputLength = crt_take_output(output, sizeof output, &outputCut);
    if (outputLength == 0) return;
    WinDlgBox(HWND_DESKTOP, hwndOwner, OUTPUTDLGPROC, 0, IDD_OUTPUT, nullptr);
}
