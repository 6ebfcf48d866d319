// ERASE and DEL remove the files themselves, so no shell ever sees the names.
// A file the find calls report read-only stays: named alone it is refused
// (access denied); matched by a wildcard it is passed over, with a line that
// says so, and the others go.

#include "erase_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "doscalls.h"
#include "fsmatch.h"
#include "hostpath.h"
#include "kept_output.h"
#include "names.h"
#include "writable.h"

namespace crt {

namespace {

// What became of the files a word named.
enum class Outcome { Removed, Denied, Missing };

// Where a name's last component begins: after its last separator, else
// after its drive.
size_t last_component(std::string_view name)
{
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string_view::npos) return slash + 1;
    if (name.size() >= 2 && name[1] == ':') return 2;
    return 0;
}

// On standard error, as a command processor says it, or with the kept
// output.
void say(const std::string &line)
{
    if (output_kept())
        keep_output(line.data(), line.size());
    else
        std::fputs(line.c_str(), stderr);
}

// The find calls' read-only attribute, by their own test, so that what ERASE
// spares is what a search shows as read-only.
bool read_only(const doscalls::HostEntry &entry)
{
    struct statfs fs;
    struct statx x;
    if (fstatfs(entry.dir.get(), &fs) != 0 ||
        statx(entry.dir.get(), entry.name.c_str(), AT_STATX_SYNC_AS_STAT, STATX_MODE | STATX_UID | STATX_GID, &x) != 0)
        return false; // gone: the unlink tells
    struct stat st = {};
    st.st_mode = x.stx_mode;
    st.st_uid = x.stx_uid;
    st.st_gid = x.stx_gid;
    const bool immutable = (x.stx_attributes_mask & x.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
    return !S_ISDIR(st.st_mode) &&
           !doscalls::WriteTest(fs).writable(entry.dir.get(), entry.name.c_str(), st, immutable);
}

// By its directory's descriptor, so that a file of any depth goes; never a
// directory.
Outcome remove_one(const std::string &name)
{
    doscalls::HostEntry entry;
    const USHORT rc = doscalls::listed_entry(name, entry);
    if (rc == ERROR_NOT_THE_FOUND_FILE) {
        say("Not erased: " + name + " is no longer the file that was found\n");
        return Outcome::Missing;
    }
    if (rc != NO_ERROR || !entry.exists) return Outcome::Missing;
    if (read_only(entry)) {
        say("Access denied: " + name + " is read-only\n");
        return Outcome::Denied;
    }
    if (unlinkat(entry.dir.get(), entry.name.c_str(), 0) == 0) return Outcome::Removed;
    if (errno != EACCES && errno != EPERM && errno != EROFS) return Outcome::Missing;
    say("Access denied: " + name + "\n");
    return Outcome::Denied;
}

// Every normal file of the directory that the pattern matches, by the names
// the find calls show, but those they show read-only.
Outcome remove_matches(const std::string &dir, std::string_view pattern, const std::vector<bool> &literal)
{
    struct Match {
        std::string name;
        bool readOnly;
    };
    std::vector<Match> matched;
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    USHORT rc = DosFindFirst((dir + "*").c_str(), &hdir, FILE_NORMAL, &entry, sizeof entry, &count, 0);
    if (rc != NO_ERROR) return Outcome::Missing;
    while (rc == NO_ERROR && count == 1) {
        if (doscalls::fs_match(pattern, literal, entry.achName))
            matched.push_back({dir + entry.achName, (entry.attrFile & FILE_READONLY) != 0});
        rc = DosFindNext(hdir, &entry, sizeof entry, &count);
    }
    DosFindClose(hdir);

    bool removed = false, denied = false;
    for (const Match &match : matched) {
        if (match.readOnly) {
            say("Passed over " + match.name + ": it is read-only\n");
            denied = true;
            continue;
        }
        const Outcome outcome = remove_one(match.name);
        removed = removed || outcome == Outcome::Removed;
        denied = denied || outcome == Outcome::Denied;
    }
    return removed ? Outcome::Removed : denied ? Outcome::Denied : Outcome::Missing;
}

} // namespace

bool is_erase_command(const std::string &word)
{
    return doscalls::same_name(word, "ERASE") || doscalls::same_name(word, "DEL");
}

int erase_files(const std::vector<CommandWord> &names)
{
    bool missing = names.empty(), denied = false;
    for (const CommandWord &name : names) {
        const size_t last = last_component(name.text);
        const std::string_view pattern = std::string_view(name.text).substr(last);
        const std::vector<bool> literal(name.quoted.begin() + static_cast<std::ptrdiff_t>(last), name.quoted.end());
        bool wild = false;
        for (size_t i = 0; i < pattern.size(); ++i)
            wild = wild || ((pattern[i] == '*' || pattern[i] == '?') && !literal[i]);
        const Outcome outcome =
            wild ? remove_matches(name.text.substr(0, last), pattern, literal) : remove_one(name.text);
        missing = missing || outcome == Outcome::Missing;
        denied = denied || outcome == Outcome::Denied;
    }
    return denied ? ERROR_ACCESS_DENIED : missing ? 1 : 0;
}

} // namespace crt
