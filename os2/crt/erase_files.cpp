// ERASE and DEL remove the files themselves, so no shell ever sees the names.

#include "erase_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <span>
#include <string_view>

#include "doscalls.h"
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

// One step of a name pattern: a byte as it is (ASCII case ignored), any one
// byte, or any run of bytes.
struct Step {
    enum Kind { Byte, One, Run } kind;
    char c;
};
using Pattern = std::vector<Step>;

bool matches(std::span<const Step> pattern, std::string_view name)
{
    size_t p = 0, n = 0;
    size_t retryP = std::string_view::npos, retryN = 0;  // after the last run seen
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p].kind == Step::Run) {
            retryP = ++p;
            retryN = n;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == Step::One || doscalls::fold(pattern[p].c) == doscalls::fold(name[n]))) {
            ++p;
            ++n;
        } else if (retryP != std::string_view::npos) {
            p = retryP;
            n = ++retryN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == Step::Run) ++p;
    return p == pattern.size();
}

// A trailing ".*" also matches a name without a dot, so "*.*" is every name.
bool matches_name(const Pattern &pattern, std::string_view name)
{
    if (matches(pattern, name)) return true;
    const size_t k = pattern.size();
    if (k < 2 || pattern[k - 1].kind != Step::Run || pattern[k - 2].kind != Step::Byte || pattern[k - 2].c != '.' ||
        name.find('.') != std::string_view::npos)
        return false;
    return matches(std::span(pattern).first(k - 2), name);
}

// By its directory's descriptor, so that a file of any depth goes; never a
// directory.
bool remove_one(const std::string &name)
{
    doscalls::HostEntry entry;
    return doscalls::host_entry(name, entry) == NO_ERROR && entry.exists &&
           unlinkat(entry.dir.get(), entry.name.c_str(), 0) == 0;
}

// Every normal file of the directory that the pattern matches, by the names
// the find calls show.
bool remove_matches(const std::string &dir, const Pattern &pattern)
{
    std::vector<std::string> matched;
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    USHORT rc = DosFindFirst((dir + "*").c_str(), &hdir, FILE_NORMAL, &entry, sizeof entry, &count, 0);
    if (rc != NO_ERROR) return false;
    while (rc == NO_ERROR && count == 1) {
        if (matches_name(pattern, entry.achName)) matched.push_back(dir + entry.achName);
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
        Pattern pattern;
        bool wild = false;
        for (size_t i = last; i < name.text.size(); ++i) {
            const char c = name.text[i];
            const bool typed = !name.quoted[i];
            if (typed && c == '*')
                pattern.push_back({Step::Run, c});
            else if (typed && c == '?')
                pattern.push_back({Step::One, c});
            else
                pattern.push_back({Step::Byte, c});
            wild = wild || pattern.back().kind != Step::Byte;
        }
        const bool gone = wild ? remove_matches(name.text.substr(0, last), pattern) : remove_one(name.text);
        removed = gone && removed;
    }
    return removed ? 0 : 1;
}

}  // namespace crt
