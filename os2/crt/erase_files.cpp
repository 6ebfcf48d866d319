// ERASE and DEL remove the files themselves, so no shell ever sees the names.

#include "erase_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

#include "doscalls.h"
#include "fsmatch.h"
#include "hostpath.h"
#include "names.h"

namespace crt {

namespace {

// Where a name's last component begins: after its last separator, else
// after its drive.
size_t last_component(std::string_view name)
{
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string_view::npos) return slash + 1;
    if (name.size() >= 2 && name[1] == ':') return 2;
    return 0;
}

// By its directory's descriptor, so that a file of any depth goes; never a
// directory.
bool remove_one(const std::string &name)
{
    doscalls::HostEntry entry;
    return doscalls::listed_entry(name, entry) == NO_ERROR && entry.exists &&
           unlinkat(entry.dir.get(), entry.name.c_str(), 0) == 0;
}

// Every normal file of the directory that the pattern matches, by the names
// the find calls show.
bool remove_matches(const std::string &dir, std::string_view pattern, const std::vector<bool> &literal)
{
    std::vector<std::string> matched;
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    USHORT rc = DosFindFirst((dir + "*").c_str(), &hdir, FILE_NORMAL, &entry, sizeof entry, &count, 0);
    if (rc != NO_ERROR) return false;
    while (rc == NO_ERROR && count == 1) {
        if (doscalls::fs_match(pattern, literal, entry.achName)) matched.push_back(dir + entry.achName);
        rc = DosFindNext(hdir, &entry, sizeof entry, &count);
    }
    DosFindClose(hdir);

    bool removed = !matched.empty();
    for (const std::string &name : matched) removed = remove_one(name) && removed;
    return removed;
}

}  // namespace

bool is_erase_command(const std::string &word)
{
    return doscalls::same_name(word, "ERASE") || doscalls::same_name(word, "DEL");
}

int erase_files(const std::vector<CommandWord> &names)
{
    bool removed = !names.empty();
    for (const CommandWord &name : names) {
        const size_t last = last_component(name.text);
        const std::string_view pattern = std::string_view(name.text).substr(last);
        const std::vector<bool> literal(name.quoted.begin() + static_cast<std::ptrdiff_t>(last), name.quoted.end());
        bool wild = false;
        for (size_t i = 0; i < pattern.size(); ++i)
            wild = wild || ((pattern[i] == '*' || pattern[i] == '?') && !literal[i]);
        const bool gone = wild ? remove_matches(name.text.substr(0, last), pattern, literal) : remove_one(name.text);
        removed = gone && removed;
    }
    return removed ? 0 : 1;
}

}  // namespace crt
