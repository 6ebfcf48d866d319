// The text search: a right-to-left window comparison with a byte skip
// table, in the manner of Boyer and Moore (CACM 20(10), 1977), with the
// program's own simplified table: a byte of the text moves the window by
// one, any other byte by the whole text length.
//
// No move after a mismatch ever passes over an occurrence, so the windows
// that such a loop finds are the occurrences themselves, each the first one
// at or after the place the last one found moved the window to; only that
// move, by the table, can pass over an occurrence that overlaps the one
// found. So the occurrences are looked for directly, many windows at a time,
// and the move after each is the table's.

#include <chrono>
#include <cstring>

#include "bounded.h"
#include "crt.h"
#include "engine.h"
#include "listline.h"
#include "needle.h"
#include "scan.h"
#include "state.h"

namespace {

// How long a file may be read before the queue is looked at: short enough
// for Cancel and repaints to feel at once, long enough that the poll costs
// nothing beside the reading.
constexpr auto POLL_EVERY = std::chrono::milliseconds(5);

using Clock = std::chrono::steady_clock;

// The bytes around an occurrence at q of data[0, n). Whether the list took
// the line.
bool insert_found_line(const UCHAR *data, size_t n, size_t q, HWND hwnd, USHORT idList)
{
    char line[CCHFOUNDLINE + 1];
    foundline(line, data, n, q);
    auto reply = static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, idList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(line))));
    return reply >= 0;
}

// A file whose scan was stopped is not listed, so the found-text lines it
// gave go too. They are the last lines of the list: every earlier file's
// found-text lines are followed by its hit line. A scan that gave none (the
// form with no list never gives any) does not ask the list at all.
void withdraw_found_lines(USHORT given, HWND hwnd, USHORT idList)
{
    if (given == 0) return;
    auto lines =
        static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(hwnd, idList, LM_QUERYITEMCOUNT, MPVOID(), MPVOID())));
    char first[2];
    for (; given > 0 && lines > 0; --given) {
        --lines;
        first[0] = '\0';
        WinSendDlgItemMsg(hwnd, idList, LM_QUERYITEMTEXT, MPFROM2SHORT(lines, sizeof first), MPFROMP(first));
        if (!is_found_text_line(first)) return;
        WinSendDlgItemMsg(hwnd, idList, LM_DELETEITEM, MPFROMSHORT(static_cast<USHORT>(lines)), MPVOID());
    }
}

} // namespace

void BMinit(const char *text, UCHAR *table)
{
    const size_t m = strlen(text);
    memset(table, static_cast<int>(static_cast<UCHAR>(m)), 256);
    for (const char *p = text; *p; ++p)
        table[static_cast<UCHAR>(*p)] = 1;
}

void prepare_search_text()
{
    if (searchfor[0] == '\0') return;
    if (caseflag) textupper(searchfor);
    BMinit(searchfor, skiptable);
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
    const Needle needle(T, m, caseflag != 0);

    FILE *file = crt::fopen(path, "rb");
    if (file == nullptr) return -1;
    // No text, or one longer than the bytes kept between blocks: nothing is
    // looked for (the dialog passes neither).
    if (m == 0 || m > CCHTEXT) {
        fclose(file);
        return 0;
    }
    static UCHAR data[scan::ROOM];
    USHORT given = 0; // found-text lines the list took
    auto polled = Clock::now();
    // The stream only holds the descriptor: blocks are read past its buffer.
    const SHORT result = scan::scan_file(
        fileno(file), scan::Sparse::Ask, needle, table, m, showing_found_text(), data,
        [&](const UCHAR *block, size_t n, size_t q) {
            if (insert_found_line(block, n, q, hwnd, idList)) ++given;
        },
        // A long file keeps the window painting and the user able to stop;
        // a stop ends the whole search at once.
        [&] {
            if (Clock::now() - polled < POLL_EVERY) return false;
            if (chk_msgq() != 0) return true;
            polled = Clock::now();
            return false;
        });
    fclose(file);
    if (result == scan::STOPPED) {
        pgmabort = ABORT_CANCEL;
        withdraw_found_lines(given, hwnd, idList);
        return 0;
    }
    return result;
}

// The same scan with no list to write to: it stops at the first occurrence.
SHORT BMsearch(const char *path, const char *text, const UCHAR *table)
{
    return BMsearch(path, text, table, NULLHANDLE, 0);
}
