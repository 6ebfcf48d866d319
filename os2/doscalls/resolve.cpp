// Resolution of drive paths: one component at a time, each looked up
// case-blind, each required to be a directory.

#include "resolve.h"

#include <sys/stat.h>

#include <cerrno>

#include "doscalls.h"
#include "names.h"
#include "pseudofs.h"

namespace doscalls {
namespace {

USHORT drive_of_letter(char c)
{
    const char lower = fold(c);
    return lower >= 'a' && lower <= 'z' ? static_cast<USHORT>(lower - 'a' + 1) : BAD_DRIVE;
}

USHORT stat_error(int error)
{
    return error == EACCES || error == EPERM ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
}

}  // namespace

bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

DrivePath parse_drive_path(std::string_view text)
{
    DrivePath path;
    if (text.size() >= 2 && text[1] == ':') {
        path.drive = drive_of_letter(text[0]);
        text.remove_prefix(2);
    }
    path.rooted = !text.empty() && is_separator(text.front());
    path.trailing = !text.empty() && is_separator(text.back());
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !is_separator(text[end])) ++end;
        if (end > 0) path.parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
    return path;
}

USHORT resolve_dir(const DrivePath &path, size_t count, Place &place)
{
    place.drive = path.drive == NO_DRIVE ? current_drive() : path.drive;
    if (!drive_exists(place.drive)) return ERROR_INVALID_DRIVE;
    place.dirs = path.rooted ? Components{} : current_dir(place.drive);
    return resolve_from(place, path.parts, count);
}

USHORT resolve_from(Place &place, const std::vector<std::string> &parts, size_t count)
{
    std::string host = place.host();
    bool knowDevice = false;
    dev_t device = 0;
    for (size_t k = 0; k < count; ++k) {
        const std::string &part = parts[k];
        if (part == ".") continue;
        if (part == "..") {
            if (place.dirs.empty()) return ERROR_PATH_NOT_FOUND;
            place.dirs.pop_back();
            host = place.host();
            knowDevice = false;
            continue;
        }
        struct stat st;
        if (!knowDevice) {
            if (stat(host.c_str(), &st) != 0) return stat_error(errno);
            device = st.st_dev;
            knowDevice = true;
        }
        std::string name;
        if (USHORT rc = find_name(host, part, name); rc != NO_ERROR)
            return rc == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : rc;
        std::string child = host + (host.back() == '/' ? "" : "/") + name;
        if (stat(child.c_str(), &st) != 0) return stat_error(errno);
        if (!S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
        // A mount point is the one place where a pseudo file system can begin.
        if (st.st_dev != device && on_pseudo_fs(child)) return ERROR_ACCESS_DENIED;
        device = st.st_dev;
        place.dirs.push_back(std::move(name));
        host = std::move(child);
    }
    return NO_ERROR;
}

std::string drive_text(const Place &place)
{
    std::string text = {static_cast<char>('A' + place.drive - 1), ':'};
    for (const std::string &dir : place.dirs) text += '\\' + dir;
    if (place.dirs.empty()) text += '\\';
    return text;
}

}  // namespace doscalls
