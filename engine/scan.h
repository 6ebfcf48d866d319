// The block loop of the text search, shared by the window thread's search
// and the workers that read ahead of it, so that both find exactly the same
// occurrences at the same block edges.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "needle.h"
#include "state.h"

namespace scan {

// 31 KiB blocks: large reads, and the scan stops at the first block that
// holds the text when found text is not displayed.
constexpr size_t BLOCK = 0x7C00;
constexpr SHORT MOST_BLOCKS = 32767;
// What scan_file answers when it was stopped.
constexpr SHORT STOPPED = -2;
// The room a scan needs: the bytes kept in front of a block, and the block.
constexpr size_t ROOM = CCHTEXT + BLOCK;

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

// Whether a file may have holes: only one with fewer bytes on disk than its
// size does. Asked of the file itself unless its description tells.
enum class Sparse { Ask, No, Maybe };

inline Holes holes_of(int fd, Sparse sparse)
{
    Holes holes;
    struct stat st;
    if (sparse == Sparse::Ask)
        sparse =
            fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_blocks * 512 < st.st_size ? Sparse::Maybe : Sparse::No;
    if (sparse == Sparse::Maybe) holes.fd = fd;
    return holes;
}

// Up to a block, straight into to: no stream buffer between, so a block is
// one read and no copy. A regular file's read comes back short only at its
// end, so a short block is the last, and no read is spent to learn so.
inline size_t read_block(int fd, UCHAR *to)
{
    for (;;) {
        const ssize_t r = read(fd, to, BLOCK);
        if (r >= 0) return static_cast<size_t>(r);
        if (errno != EINTR) return 0;
    }
}

// Scans the file open at fd (`sparse` as far as known) for the text of m bytes, in data (ROOM bytes).
// With `all`, found(data, n, q) hears of every occurrence and the answer is
// the file's count of blocks when it holds one; else the answer is the
// 1-based block of the first occurrence. 0 when there is none; STOPPED when
// stop() said so between blocks.
template <class Found, class Stop>
SHORT scan_file(int fd, Sparse sparse, const Needle &needle, const UCHAR *table, size_t m, bool all, UCHAR *data,
                Found &&found, Stop &&stop)
{
    // Holes are asked for once the file proves longer than a block: most
    // files are whole after their first read.
    Holes holes;
    // The last m - 1 bytes of a block stay in front of the next one, so an
    // occurrence that spans two blocks is found as well.
    size_t kept = 0;
    off_t offset = 0; // of the next block in the file
    SHORT result = 1;
    bool any = false;
    for (;;) {
        if (offset == static_cast<off_t>(BLOCK)) holes = holes_of(fd, sparse);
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
        for (size_t q = needle.find(data, n, 0); q != Needle::NONE;) {
            if (!all) return result;
            found(static_cast<const UCHAR *>(data), n, q);
            any = true;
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
        if (stop()) return STOPPED;
    }
    return any ? result : 0;
}

} // namespace scan
