// Directories opened by descriptor, one component at a time where a whole
// host path would pass the host's length limit. Layer-internal.
#pragma once

#include <fcntl.h>

#include <string>
#include <utility>

#include "drives.h"

namespace doscalls {

// A descriptor that closes itself; AT_FDCWD, the working directory, is one
// too, that nothing closes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0 || fd_ == AT_FDCWD; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// The directory `dirs` below `root`, opened O_PATH, so that a directory one
// may pass through but not list still opens; -1 in it, with errno set, when
// it cannot be reached.
UniqueFd open_dir(const std::string &root, const Components &dirs);

// Opens a directory already reached by `at` for listing; -1 with errno set.
UniqueFd open_listing(int at);

// Makes the directory the host's working directory.
bool enter_dir(const std::string &root, const Components &dirs);

// USHORT error of a failed open or stat: access denied or path not found.
USHORT dir_error(int error);

} // namespace doscalls
