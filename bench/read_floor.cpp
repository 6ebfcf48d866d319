// The least a text search over a tree has to do: read every regular file in
// blocks of 31,744 bytes, the block size of the program's text search, and
// look at nothing. Its time is the floor that the text search is measured
// against.
//
// Usage: read_floor [--skip-dot-dirs] [--describe] DIR
//   --skip-dot-dirs  does not enter directories whose names begin with ".",
//                    as the program's walk does not.
//   --describe       also does per file the two calls the program cannot do
//                    without: the status that its find record carries
//                    (date, time, size, attributes) before the open, and the
//                    check after it that the open file is a regular one.
// Prints "files N bytes B" at the end, so a caller can check what was read.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBlock = 31744;
char block[kBlock];

struct Totals {
    uint64_t files = 0;
    uint64_t bytes = 0;
    uint64_t errors = 0;
};

bool skip_dot_dirs = false;
bool describe = false;

bool described(int dir, const char *name)
{
    struct statx status;
    return statx(dir, name, AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &status) == 0;
}

bool regular(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void read_file(int dir, const char *name, Totals &totals)
{
    if (describe && !described(dir, name)) {
        ++totals.errors;
        return;
    }
    int fd = openat(dir, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        ++totals.errors;
        return;
    }
    if (describe && !regular(fd)) {
        ++totals.errors;
        close(fd);
        return;
    }
    ++totals.files;
    for (;;) {
        ssize_t n = read(fd, block, kBlock);
        if (n > 0) {
            totals.bytes += static_cast<uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ++totals.errors;
        break;
    }
    close(fd);
}

// Walks by directory descriptors, so path length never matters; links are
// never followed, so the walk cannot loop.
void walk(int dir, Totals &totals)
{
    DIR *stream = fdopendir(dir);
    if (!stream) {
        close(dir);
        ++totals.errors;
        return;
    }
    while (dirent *entry = readdir(stream)) {
        const char *name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dirfd(stream), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                ++totals.errors;
                continue;
            }
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_REG) {
            read_file(dirfd(stream), name, totals);
        } else if (type == DT_DIR) {
            if (skip_dot_dirs && name[0] == '.') continue;
            int child = openat(dirfd(stream), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (child < 0) {
                ++totals.errors;
                continue;
            }
            walk(child, totals);
        }
    }
    closedir(stream);
}

} // namespace

int main(int argc, char **argv)
{
    int arg = 1;
    for (; arg < argc && strncmp(argv[arg], "--", 2) == 0; ++arg) {
        if (strcmp(argv[arg], "--skip-dot-dirs") == 0)
            skip_dot_dirs = true;
        else if (strcmp(argv[arg], "--describe") == 0)
            describe = true;
        else
            break;
    }
    if (arg + 1 != argc) {
        fprintf(stderr, "usage: %s [--skip-dot-dirs] [--describe] DIR\n", argv[0]);
        return 2;
    }
    int root = open(argv[arg], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[arg], strerror(errno));
        return 1;
    }
    Totals totals;
    walk(root, totals);
    printf("files %llu bytes %llu\n", static_cast<unsigned long long>(totals.files),
           static_cast<unsigned long long>(totals.bytes));
    if (totals.errors) {
        fprintf(stderr, "%s: %llu entries could not be read\n", argv[0],
                static_cast<unsigned long long>(totals.errors));
        return 1;
    }
    return 0;
}
