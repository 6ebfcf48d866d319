// Resolution of drive paths: one component at a time, each looked up
// case-blind, each required to be a directory.

#include "resolve.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "dirfd.h"
#include "doscalls.h"
#include "found.h"
#include "listing.h"
#include "names.h"
#include "pseudofs.h"

namespace doscalls {
namespace {

USHORT drive_of_letter(char c)
{
    const char lower = fold(c);
    // 'c' and 'C' both give 3; '1' gives BAD_DRIVE.
    return lower >= 'a' && lower <= 'z' ? static_cast<USHORT>(lower - 'a' + 1) : BAD_DRIVE;
}

} // namespace

bool is_separator(char c) { return c == '\\' || c == '/'; }

DrivePath parse_drive_path(std::string_view text)
{
    DrivePath path;
    if (text.size() >= 2 && text[1] == ':') {
        path.drive = drive_of_letter(text[0]);
        text.remove_prefix(2);
    }
    path.rooted = !text.empty() && is_separator(text.front());
    path.trailing = !text.empty() && is_separator(text.back());
    // Room for every part at once: each file a search reads is parsed.
    path.parts.reserve(static_cast<size_t>(std::count_if(text.begin(), text.end(), is_separator)) + 1);
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !is_separator(text[end]))
            ++end;
        if (end > 0) path.parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
    return path;
}

USHORT resolve_dir(const DrivePath &path, size_t count, Place &place, Lookup lookup, UniqueFd *reached)
{
    place.drive = path.drive == NO_DRIVE ? current_drive() : path.drive;
    if (!drive_exists(place.drive)) return ERROR_INVALID_DRIVE;
    place.dirs = path.rooted ? Components{} : current_dir(place.drive);
    return resolve_from(place, path.parts, count, lookup, reached);
}

bool is_working_dir(const Place &place)
{
    return place.drive == current_drive() && place.dirs == current_dir(place.drive);
}

UniqueFd open_place(const Place &place)
{
    return is_working_dir(place) ? UniqueFd(AT_FDCWD) : open_dir(drive_root(place.drive), place.dirs);
}

USHORT name_in(USHORT drive, const Components &dirs, int dirfd, std::string_view part, Lookup lookup,
               std::string &onDisk, Handed *handed)
{
    if (lookup == Lookup::Walk) {
        if (const Handed search = handed_out(drive, dirs, part); search.listing != nullptr) {
            onDisk = search.entry->name;
            if (handed != nullptr) *handed = search;
            return NO_ERROR;
        }
    }
    return find_name(dirfd, part, onDisk);
}

namespace {

// The walk's way back: the directory its search is listing, where there is
// one, else by its path.
UniqueFd open_walked(const Place &place, Lookup lookup)
{
    if (lookup == Lookup::Walk && !is_working_dir(place)) {
        if (UniqueFd listed = listed_dir(place.drive, place.dirs); listed) return listed;
    }
    return open_place(place);
}

// A directory the search handed out is entered only as itself: never
// through a link that took its name, nor as another directory put there.
UniqueFd open_handed_out(int at, const Handed &handed)
{
    const int base = handed.listing->dir_fd() >= 0 ? handed.listing->dir_fd() : at;
    UniqueFd child(openat(base, handed.entry->name.data(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    FileId id;
    if (!child || !id_at(child.get(), "", id)) return child;
    if (id != handed.entry->id) {
        errno = ENOENT;
        return UniqueFd();
    }
    return child;
}

} // namespace

USHORT resolve_from(Place &place, const std::vector<std::string> &parts, size_t count, Lookup lookup, UniqueFd *reached)
{
    // The directory reached so far stays open, so that each step is one
    // look-up below it however deep it lies.
    UniqueFd at;
    dev_t device = 0;
    for (size_t k = 0; k < count; ++k) {
        const std::string &part = parts[k];
        if (part == ".") continue;
        if (part == "..") {
            if (place.dirs.empty()) return ERROR_PATH_NOT_FOUND;
            place.dirs.pop_back();
            at = UniqueFd();
            continue;
        }
        struct stat st;
        if (!at) {
            at = open_walked(place, lookup);
            if (!at || fstatat(at.get(), ".", &st, 0) != 0) return dir_error(errno);
            device = st.st_dev;
        }
        std::string name;
        Handed handed;
        if (USHORT rc = name_in(place.drive, place.dirs, at.get(), part, lookup, name, &handed); rc != NO_ERROR)
            return rc == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : rc;
        UniqueFd child = handed.listing != nullptr
                             ? open_handed_out(at.get(), handed)
                             : UniqueFd(openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!child || fstat(child.get(), &st) != 0) return dir_error(errno);
        // A mount point is the one place where a pseudo file system can begin.
        if (st.st_dev != device && on_pseudo_fs(child.get())) return ERROR_ACCESS_DENIED;
        device = st.st_dev;
        place.dirs.push_back(std::move(name));
        at = std::move(child);
    }
    if (reached != nullptr) *reached = at ? std::move(at) : open_walked(place, lookup);
    return NO_ERROR;
}

std::string drive_text(const Place &place)
{
    std::string text = {static_cast<char>('A' + place.drive - 1), ':'};
    for (const std::string &dir : place.dirs)
        text += '\\' + shown_name(dir);
    if (place.dirs.empty()) text += '\\';
    return text;
}

} // namespace doscalls
