// Case-blind names, and finding the name on disk for one path component.

#include "names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "doscalls.h"

namespace doscalls {

char fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (fold(a[k]) != fold(b[k])) return false;
    return true;
}

bool name_before(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t k = 0; k < common; ++k) {
        const auto x = static_cast<unsigned char>(fold(a[k]));
        const auto y = static_cast<unsigned char>(fold(b[k]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

USHORT from_errno(int error)
{
    return error == EACCES || error == EPERM ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
}

}  // namespace

USHORT find_name(const std::string &hostDir, std::string_view name, std::string &onDisk)
{
    const std::string exact = hostDir + (hostDir.back() == '/' ? "" : "/") + std::string(name);
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) {
        onDisk = name;
        return NO_ERROR;
    }
    if (errno != ENOENT) return from_errno(errno);

    std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(hostDir.c_str()), closedir);
    if (!dir) return from_errno(errno);
    bool found = false;
    while (const dirent *entry = readdir(dir.get())) {
        std::string_view candidate = entry->d_name;
        if (same_name(candidate, name) && (!found || name_before(candidate, onDisk))) {
            onDisk = candidate;
            found = true;
        }
    }
    return found ? NO_ERROR : ERROR_FILE_NOT_FOUND;
}

}  // namespace doscalls
