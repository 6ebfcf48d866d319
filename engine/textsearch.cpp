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

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "bounded.h"
#include "crt.h"
#include "engine.h"
#include "listline.h"
#include "needle.h"
#include "state.h"

namespace {

// 31 KiB blocks: large reads, and the scan stops at the first block that
// holds the text when found text is not displayed.
constexpr size_t BLOCK = 0x7C00;
constexpr SHORT MOST_BLOCKS = 32767;
// How long a file may be read before the queue is looked at: short enough
// for Cancel and repaints to feel at once, long enough that the poll costs
// nothing beside the reading.
constexpr auto POLL_EVERY = std::chrono::milliseconds(5);

using Clock = std::chrono::steady_clock;

constexpr size_t NONE = Needle::NONE;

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

// Where the holes of a sparse file are. A hole reads as zeros, and the text
// (a C string) holds no NUL, so no occurrence can touch a hole: blocks that
// lie wholly in one need not be read.
struct Holes {
    int fd = -1;          // -1: read every block
    off_t data_until = 0; // [.., data_until) is known to hold data

    // How many whole blocks from offset, where the descriptor stands, on lie
    // in a hole. The descriptor is put back there for the next read.
    off_t blocks_at(off_t offset)
    {
        if (fd < 0 || offset < data_until) return 0;
        off_t hole_end = lseek(fd, offset, SEEK_DATA);
        if (hole_end < 0 && errno == ENXIO) {
            // No data from here on: the rest of the file is one hole.
            struct stat st;
            hole_end = fstat(fd, &st) == 0 && st.st_size > offset ? st.st_size : offset;
        }
        off_t blocks = 0;
        bool known = hole_end >= 0;
        if (hole_end > offset) {
            blocks = (hole_end - offset) / static_cast<off_t>(BLOCK);
        } else if (known) {
            const off_t hole = lseek(fd, offset, SEEK_HOLE);
            data_until = hole > offset ? hole : offset + 1;
        }
        lseek(fd, offset, SEEK_SET);
        if (!known) fd = -1; // the file system cannot tell
        return blocks;
    }
};

// Only a file with fewer blocks on disk than its size has holes to ask for.
Holes holes_of(int fd)
{
    Holes holes;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_blocks * 512 < st.st_size) holes.fd = fd;
    return holes;
}

// Up to a block, straight into to: no stream buffer between, so a block is
// one read and no copy. A regular file's read comes back short only at its
// end, so a short block is the last, and no read is spent to learn so.
size_t read_block(int fd, UCHAR *to)
{
    for (;;) {
        const ssize_t r = read(fd, to, BLOCK);
        if (r >= 0) return static_cast<size_t>(r);
        if (errno != EINTR) return 0;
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
    const Needle needle(T, m, nocase);

    FILE *file = crt::fopen(path, "rb");
    if (file == nullptr) return -1;
    // No text, or one longer than the bytes kept between blocks: nothing is
    // looked for (the dialog passes neither).
    if (m == 0 || m > CCHTEXT) {
        fclose(file);
        return 0;
    }
    // The stream only holds the descriptor: blocks are read past its buffer.
    const int fd = fileno(file);
    // Holes are asked for once the file proves longer than a block: most
    // files are whole after their first read.
    Holes holes;
    auto polled = Clock::now();

    // The last m - 1 bytes of a block stay in front of the next one, so an
    // occurrence that spans two blocks is found as well.
    static UCHAR data[CCHTEXT + BLOCK];
    size_t kept = 0;
    off_t offset = 0; // of the next block in the file
    SHORT result = 1;
    USHORT given = 0; // found-text lines the list took
    bool found = false;
    for (;;) {
        if (offset == static_cast<off_t>(BLOCK)) holes = holes_of(fd);
        if (off_t skipped = holes.blocks_at(offset); skipped > 0) {
            // As if the blocks had been read: they count, and the bytes kept
            // in front of the next block are the zeros that end the hole.
            result = static_cast<SHORT>(skipped < MOST_BLOCKS - result ? result + skipped : MOST_BLOCKS);
            offset += skipped * static_cast<off_t>(BLOCK);
            kept = m - 1;
            memset(data, 0, kept);
            // A file that cannot move on ends the scan like a read error.
            if (lseek(fd, offset, SEEK_SET) != offset) break;
        }
        const size_t got = read_block(fd, data + kept);
        offset += static_cast<off_t>(got);
        const size_t n = kept + got;
        for (size_t q = needle.find(data, n, 0); q != NONE;) {
            if (!showing_found_text()) {
                fclose(file);
                return result;
            }
            if (insert_found_line(data, n, q, hwnd, idList)) ++given;
            found = true;
            // The window moves on as after a mismatch at the byte before the
            // occurrence, which can pass over one that overlaps it.
            const size_t shift = q > 0 ? table[needle.at(data[q - 1])] : 1;
            q = needle.find(data, n, q + shift);
        }
        // The count of blocks stays positive however long the file is.
        if (result < MOST_BLOCKS) ++result;
        if (got < BLOCK) break;
        kept = m - 1 < n ? m - 1 : n;
        memmove(data, data + n - kept, kept);

        // A long file keeps the window painting and the user able to stop;
        // a stop ends the whole search at once.
        if (Clock::now() - polled >= POLL_EVERY) {
            if (chk_msgq() != 0) {
                pgmabort = ABORT_CANCEL;
                fclose(file);
                withdraw_found_lines(given, hwnd, idList);
                return 0;
            }
            polled = Clock::now();
        }
    }
    fclose(file);
    return found ? result : 0;
}

// The same scan with no list to write to: it stops at the first occurrence.
SHORT BMsearch(const char *path, const char *text, const UCHAR *table)
{
    return BMsearch(path, text, table, NULLHANDLE, 0);
}
