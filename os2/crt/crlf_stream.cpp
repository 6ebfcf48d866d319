// CR LF translation under a stdio stream (glibc's fopencookie): stdio keeps
// the buffering, the functions here translate between it and the file.

#include "crlf_stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

struct TextFile {
    int fd;
    bool pendingCR = false; // a CR read whose next byte is not known yet
    size_t rawPos = 0;      // raw holds file bytes [rawPos, rawLen) not yet handed up
    size_t rawLen = 0;
    char raw[4096] = {};
};

bool write_all(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Bytes read from the file but not handed up: their place is still to come.
off_t unread(const TextFile &file) { return static_cast<off_t>(file.rawLen - file.rawPos) + (file.pendingCR ? 1 : 0); }

void forget_read_ahead(TextFile &file)
{
    file.rawPos = file.rawLen = 0;
    file.pendingCR = false;
}

ssize_t text_read(void *cookie, char *buf, size_t size)
{
    auto &file = *static_cast<TextFile *>(cookie);
    size_t out = 0;
    while (out < size) {
        if (file.rawPos == file.rawLen) {
            // Hand up what there is rather than wait on a slow file.
            if (out > 0) break;
            const ssize_t n = read(file.fd, file.raw, sizeof file.raw);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) {
                if (file.pendingCR) buf[out++] = '\r';
                file.pendingCR = false;
                break;
            }
            file.rawPos = 0;
            file.rawLen = static_cast<size_t>(n);
        }
        const char c = file.raw[file.rawPos];
        if (file.pendingCR) {
            file.pendingCR = false;
            buf[out++] = c == '\n' ? '\n' : '\r'; // a lone CR stays
            if (c == '\n') ++file.rawPos;
            continue;
        }
        ++file.rawPos;
        if (c == '\r')
            file.pendingCR = true;
        else
            buf[out++] = c;
    }
    return static_cast<ssize_t>(out);
}

ssize_t text_write(void *cookie, const char *buf, size_t size)
{
    auto &file = *static_cast<TextFile *>(cookie);
    // Writing after reading: write where the reader has got to.
    if (unread(file) > 0) {
        if (lseek(file.fd, -unread(file), SEEK_CUR) < 0) return 0;
        forget_read_ahead(file);
    }
    char chunk[8192];
    size_t used = 0;
    for (size_t k = 0; k < size; ++k) {
        if (used + 2 > sizeof chunk) {
            if (!write_all(file.fd, chunk, used)) return 0;
            used = 0;
        }
        if (buf[k] == '\n') chunk[used++] = '\r';
        chunk[used++] = buf[k];
    }
    // stdio takes a short count as the error that fclose and fflush report.
    if (!write_all(file.fd, chunk, used)) return 0;
    return static_cast<ssize_t>(size);
}

int text_seek(void *cookie, off64_t *offset, int whence)
{
    auto &file = *static_cast<TextFile *>(cookie);
    off_t target = *offset;
    if (whence == SEEK_CUR) target -= unread(file);
    const off_t now = lseek(file.fd, target, whence);
    if (now < 0) return -1;
    forget_read_ahead(file);
    *offset = now;
    return 0;
}

int text_close(void *cookie)
{
    auto *file = static_cast<TextFile *>(cookie);
    const int result = close(file->fd);
    delete file;
    return result;
}

} // namespace

FILE *crlf_stream(int fd, const char *mode)
{
    // Without room for its state the file is closed, as when stdio has none.
    auto *file = new (std::nothrow) TextFile{fd};
    if (file == nullptr) {
        close(fd);
        errno = ENOMEM;
        return nullptr;
    }
    FILE *stream = fopencookie(file, mode, {text_read, text_write, text_seek, text_close});
    if (stream == nullptr) {
        close(fd);
        delete file;
    }
    return stream;
}
