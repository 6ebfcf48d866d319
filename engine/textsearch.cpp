// The text search: a right-to-left window comparison with a byte skip
// table, in the manner of Boyer and Moore (CACM 20(10), 1977), with the
// program's own simplified table: a byte of the text moves the window by
// one, any other byte by the whole text length.

#include <cstring>

#include "bounded.h"
#include "crt.h"
#include "engine.h"
#include "state.h"

namespace {

// 31 KiB blocks: large reads, and the scan stops at the first block that
// holds the text when found text is not displayed.
constexpr size_t BLOCK = 0x7C00;
constexpr size_t CONTEXT_BEFORE = 30;
constexpr size_t CONTEXT = 60;
constexpr char ARROW[] = "-------> ";
constexpr size_t FOUND_LINE = 80;

inline UCHAR fold(UCHAR c) { return c >= 'a' && c <= 'z' ? static_cast<UCHAR>(c - ('a' - 'A')) : c; }

// The bytes around an occurrence at q of data[0, n); positions past the
// bytes read show blanks.
void insert_found_line(const UCHAR *data, size_t n, size_t q, HWND hwnd, USHORT idList)
{
    char line[FOUND_LINE + 1];
    memset(line, ' ', FOUND_LINE);
    line[FOUND_LINE] = '\0';
    memcpy(line, ARROW, sizeof ARROW - 1);
    size_t from = q > CONTEXT_BEFORE ? q - CONTEXT_BEFORE : 0;
    for (size_t k = 0; k < CONTEXT && from + k < n; ++k)
        line[sizeof ARROW - 1 + k] = static_cast<char>(data[from + k]);
    denull(line, FOUND_LINE);
    WinSendDlgItemMsg(hwnd, idList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(line));
}

} // namespace

void BMinit(const char *text, UCHAR *table)
{
    const size_t m = strlen(text);
    memset(table, static_cast<int>(static_cast<UCHAR>(m)), 256);
    for (const char *p = text; *p; ++p)
        table[static_cast<UCHAR>(*p)] = 1;
}

char *denull(char *line, USHORT n)
{
    for (USHORT k = 0; k < n; ++k)
        if (line[k] == '\n' || line[k] == '\0') line[k] = ' ';
    return line;
}

SHORT BMsearch(const char *path, const char *text, const UCHAR *table, HWND hwnd, USHORT idList)
{
    const auto *T = reinterpret_cast<const UCHAR *>(text);
    const size_t m = strlen(text);
    const bool nocase = caseflag != 0;
    auto at = [nocase](UCHAR c) { return nocase ? fold(c) : c; };

    FILE *file = fopen(path, "rb");
    if (file == nullptr) return -1;

    // The last m - 1 bytes of a block stay in front of the next one, so an
    // occurrence that spans two blocks is found as well.
    static UCHAR data[CCHTEXT + BLOCK];
    size_t kept = 0;
    SHORT result = 1;
    bool found = false;
    for (;;) {
        const size_t got = fread(data + kept, 1, BLOCK, file);
        const size_t n = kept + got;
        size_t e = m - 1;
        while (e < n) {
            size_t j = m - 1;
            size_t k = e;
            while (at(data[k]) == T[j] && j > 0) {
                --j;
                --k;
            }
            if (at(data[k]) == T[j]) {
                // Occurrence at k.
                if (!displayflag) {
                    fclose(file);
                    return result;
                }
                insert_found_line(data, n, k, hwnd, idList);
                found = true;
                e += k > 0 ? table[at(data[k - 1])] : 1;
                continue;
            }
            const UCHAR c = at(data[k]);
            if (k == e)
                e += table[c];
            else
                // Bytes matched before the mismatch: a byte of the text moves
                // the window by one; any other byte lets it start just past k.
                e = table[c] == 1 ? e + 1 : k + m;
        }
        // The count of blocks stays positive however long the file is.
        if (result < 32767) ++result;
        if (got < BLOCK) break;
        kept = m - 1 < n ? m - 1 : n;
        memmove(data, data + n - kept, kept);
    }
    fclose(file);
    return found ? result : 0;
}
