/*
 * Collects the entries of /dev/shm that parse as segment names and carry the given pid, in
 * whatever order the directory yields them.
 */
#include "segment_names.h"

#include <dirent.h>

#include "segnames.h"

std::vector<std::string> segment_names_of(pid_t pid)
{
    std::vector<std::string> names;
    DIR *dir = opendir("/dev/shm");
    if (dir == nullptr) return names;
    while (const dirent *entry = readdir(dir)) {
        auto parsed = parse_segment_name(entry->d_name);
        if (parsed && parsed->first.pid == pid) names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}
