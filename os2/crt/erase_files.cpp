// ERASE and DEL remove the files themselves, so no shell ever sees the names.

#include "erase_files.h"

#include <unistd.h>

#include <string_view>

#include "doscalls.h"
#include "hostpath.h"

namespace crt {

namespace {

bool same_word(const std::string &word, std::string_view upper)
{
    if (word.size() != upper.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
        if (c != upper[i]) return false;
    }
    return true;
}

// The part of a name before its last component: up to the last separator,
// else the drive.
std::string_view directory_part(std::string_view name)
{
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string_view::npos) return name.substr(0, slash + 1);
    if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
    return {};
}

bool remove_one(const std::string &name)
{
    std::string host;
    return os2_host_path(name, host) == NO_ERROR && unlink(host.c_str()) == 0;
}

// Every normal file that the pattern matches, as the find calls see them.
bool remove_matches(const std::string &pattern)
{
    const std::string dir(directory_part(pattern));
    std::vector<std::string> matches;
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    USHORT rc = DosFindFirst(pattern.c_str(), &hdir, FILE_NORMAL, &entry, sizeof entry, &count, 0);
    if (rc != NO_ERROR) return false;
    while (rc == NO_ERROR && count == 1) {
        matches.push_back(dir + entry.achName);
        rc = DosFindNext(hdir, &entry, sizeof entry, &count);
    }
    DosFindClose(hdir);

    bool removed = !matches.empty();
    for (const std::string &match : matches) removed = remove_one(match) && removed;
    return removed;
}

}  // namespace

bool is_erase_command(const std::string &word) { return same_word(word, "ERASE") || same_word(word, "DEL"); }

int erase_files(const std::vector<std::string> &names)
{
    bool removed = !names.empty();
    for (const std::string &name : names) {
        const bool wild = name.find_first_of("*?", directory_part(name).size()) != std::string::npos;
        removed = (wild ? remove_matches(name) : remove_one(name)) && removed;
    }
    return removed ? 0 : 1;
}

}  // namespace crt
