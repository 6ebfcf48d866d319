/*
 * Directories are made, entered and removed one name at a time, each relative to a descriptor of
 * its parent, so no call needs the whole path. The last descriptor serves file and exists, and the
 * destructor works back up from it.
 */
#include "deepchain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DeepChain::DeepChain(const std::string &root, const std::vector<std::string> &dirs) : dirs_(dirs)
{
    // fds_[0] is root and fds_[k] is dirs_[k - 1]; the destructor relies on this offset.
    fds_.push_back(open(root.c_str(), O_PATH | O_DIRECTORY));
    for (const std::string &dir : dirs_) {
        mkdirat(fds_.back(), dir.c_str(), 0755);
        fds_.push_back(openat(fds_.back(), dir.c_str(), O_PATH | O_DIRECTORY));
    }
}

DeepChain::~DeepChain()
{
    for (const std::string &file : files_)
        unlinkat(fds_.back(), file.c_str(), 0);
    // Deepest first, as only an empty directory can be removed: with two dirs, dirs_[1] goes
    // through fds_[1], then dirs_[0] through fds_[0].
    for (size_t k = dirs_.size(); k > 0; --k) {
        close(fds_[k]);
        unlinkat(fds_[k - 1], dirs_[k - 1].c_str(), AT_REMOVEDIR);
    }
    close(fds_[0]);
}

bool DeepChain::file(const std::string &name, const std::string &contents)
{
    const int fd = openat(fds_.back(), name.c_str(), O_WRONLY | O_CREAT, 0644);
    files_.push_back(name);
    const bool written =
        fd >= 0 && write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    if (fd >= 0) close(fd);
    return written;
}

bool DeepChain::exists(const std::string &name) const
{
    struct stat st;
    return fstatat(fds_.back(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::vector<std::string> DeepChain::long_names()
{
    std::vector<std::string> names;
    for (char c = 'a'; c < 'a' + 24; ++c)
        names.emplace_back(200, c);
    return names;
}

std::string DeepChain::drive_path(const std::string &drive, const std::vector<std::string> &dirs)
{
    std::string path = drive;
    for (const std::string &dir : dirs)
        path += "\\" + dir;
    return path;
}
