// The drive table, read from OS2_DRIVES on first use.

#include "drives.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "dirfd.h"
#include "names.h"

namespace doscalls {
namespace {

struct Drive {
    bool exists = false;
    std::string root; // resolved host path
    Components cwd;
    std::string cwdText; // cwd as reported, kept since every listed file asks for it
    // The directory cwd names, as it was entered (O_PATH): going back to the
    // drive goes back to it, not to whatever its path reaches now.
    UniqueFd entered;
};

std::string text_of(const Components &dirs)
{
    std::string text;
    for (const std::string &dir : dirs) {
        if (!text.empty()) text += '\\';
        text += shown_name(dir);
    }
    return text;
}

void set_cwd(Drive &d, Components dirs, std::string text, UniqueFd entered = UniqueFd())
{
    d.cwdText = std::move(text);
    d.cwd = std::move(dirs);
    d.entered = std::move(entered);
}

void set_cwd(Drive &d, Components dirs)
{
    std::string text = text_of(dirs);
    set_cwd(d, std::move(dirs), std::move(text));
}

struct Table {
    bool loaded = false;
    std::array<Drive, LAST_DRIVE + 1> drives; // index 0 unused
    USHORT current = 3;                       // C
    ULONG existing = 0;                       // bit k - 1 for drive k; asked around every message a search handles
};

constexpr USHORT DRIVE_C = 3;

int drive_of_letter(char c)
{
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    return 0;
}

std::string home_directory()
{
    if (const char *home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd *pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return {};
}

void map_drive(Table &t, int drive, const std::string &dir)
{
    Drive &d = t.drives[drive];
    d = Drive{};
    char real[PATH_MAX];
    struct stat st;
    if (dir.empty() || realpath(dir.c_str(), real) == nullptr || stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return;
    d.exists = true;
    d.root = real;
}

// A pair that names no drive is told once, on standard error, so that a
// mistyped map does not just lose a drive.
void warn_malformed(std::string_view pair)
{
    static std::set<std::string, std::less<>> told;
    if (told.count(pair) != 0) return;
    told.emplace(pair);
    std::fprintf(stderr, "OS2_DRIVES: ignoring \"%.*s\": not a drive letter, \"=\" and a directory\n",
                 static_cast<int>(pair.size()), pair.data());
}

// "C=/home/me;D=/mnt/data": a later pair for the same letter wins, pairs
// that name no letter are ignored; empty pairs (";;", a trailing ";") are
// no mistake.
void read_map(Table &t, std::string_view map)
{
    while (!map.empty()) {
        size_t end = map.find(';');
        std::string_view pair = map.substr(0, end);
        map = end == std::string_view::npos ? std::string_view{} : map.substr(end + 1);
        if (pair.empty()) continue;
        const int drive = pair.size() >= 2 && pair[1] == '=' ? drive_of_letter(pair[0]) : 0;
        if (drive == 0) {
            warn_malformed(pair);
            continue;
        }
        map_drive(t, drive, std::string(pair.substr(2)));
    }
}

Components split_host(std::string_view rest)
{
    Components dirs;
    while (!rest.empty()) {
        size_t end = rest.find('/');
        if (end != 0) dirs.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return dirs;
}

bool covers(const std::string &root, const std::string &path)
{
    if (path.compare(0, root.size(), root) != 0) return false;
    return path.size() == root.size() || root.back() == '/' || path[root.size()] == '/';
}

// Moves the host's working directory to the current drive's directory. A
// directory that has gone meanwhile sends the drive back to its root.
bool follow(Table &t)
{
    Drive &d = t.drives[t.current];
    if (!d.exists) return false;
    // A directory removed since is no place to list.
    struct stat st;
    if (d.entered && fstat(d.entered.get(), &st) == 0 && st.st_nlink > 0 && fchdir(d.entered.get()) == 0) return true;
    if (enter_dir(d.root, d.cwd)) return true;
    set_cwd(d, {});
    return chdir(d.root.c_str()) == 0;
}

bool covering(const Table &t, const std::string &realPath, USHORT &drive, Components &dirs)
{
    USHORT best = 0;
    for (USHORT k = FIRST_DRIVE; k <= LAST_DRIVE; ++k) {
        const Drive &d = t.drives[k];
        if (d.exists && covers(d.root, realPath) && (best == 0 || d.root.size() > t.drives[best].root.size())) best = k;
    }
    if (best == 0) return false;
    drive = best;
    dirs = split_host(std::string_view(realPath).substr(t.drives[best].root.size()));
    return true;
}

// Where to start when no drive covers the working directory: C, else the
// lowest drive there is (and C again when there is none, so that the current
// drive is always a letter).
USHORT fallback_drive(const Table &t)
{
    if (t.drives[DRIVE_C].exists) return DRIVE_C;
    for (USHORT k = FIRST_DRIVE; k <= LAST_DRIVE; ++k)
        if (t.drives[k].exists) return k;
    return DRIVE_C;
}

void load(Table &t)
{
    t = Table{};
    t.loaded = true;
    const char *map = std::getenv("OS2_DRIVES");
    if (map != nullptr && *map != '\0') {
        read_map(t, map);
    } else {
        map_drive(t, DRIVE_C, home_directory());
        map_drive(t, LAST_DRIVE, "/");
    }
    for (USHORT k = FIRST_DRIVE; k <= LAST_DRIVE; ++k)
        if (t.drives[k].exists) t.existing |= 1UL << (k - 1);

    char cwd[PATH_MAX];
    USHORT drive;
    Components dirs;
    if (getcwd(cwd, sizeof cwd) != nullptr && covering(t, cwd, drive, dirs)) {
        t.current = drive;
        set_cwd(t.drives[drive], std::move(dirs));
    } else {
        t.current = fallback_drive(t);
    }
    follow(t);
}

Table &storage()
{
    static Table t;
    return t;
}

Table &table()
{
    Table &t = storage();
    if (!t.loaded) load(t);
    return t;
}

} // namespace

std::string join_host(const std::string &root, const Components &dirs)
{
    std::string path = root;
    for (const std::string &dir : dirs) {
        if (path.back() != '/') path += '/';
        path += dir;
    }
    return path;
}

bool drive_exists(USHORT drive) { return drive >= FIRST_DRIVE && drive <= LAST_DRIVE && table().drives[drive].exists; }

ULONG existing_drives() { return table().existing; }

const std::string &drive_root(USHORT drive) { return table().drives[drive].root; }

USHORT current_drive() { return table().current; }

bool select_drive(USHORT drive)
{
    Table &t = table();
    const USHORT before = t.current;
    t.current = drive;
    if (follow(t)) return true;
    t.current = before;
    follow(t);
    return false;
}

const Components &current_dir(USHORT drive) { return table().drives[drive].cwd; }

const std::string &current_dir_text(USHORT drive) { return table().drives[drive].cwdText; }

bool set_current_dir(USHORT drive, Components dirs, int dirfd)
{
    Table &t = table();
    Drive &d = t.drives[drive];
    // What may fail comes first, so that a failure changes nothing.
    std::string text = text_of(dirs);
    if (drive == t.current && dirfd != AT_FDCWD && fchdir(dirfd) != 0) return false;
    // The working directory is the one entered before.
    UniqueFd entered = dirfd == AT_FDCWD ? std::move(d.entered) : UniqueFd(fcntl(dirfd, F_DUPFD_CLOEXEC, 0));
    set_cwd(d, std::move(dirs), std::move(text), std::move(entered));
    return true;
}

bool drive_covering(const std::string &realPath, USHORT &drive, Components &dirs)
{
    return covering(table(), realPath, drive, dirs);
}

} // namespace doscalls

void os2_drives_reload() { doscalls::load(doscalls::storage()); }
