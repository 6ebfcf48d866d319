// Opening directories by descriptor: a path within the host's limit opens
// in one call, a deeper one component by component.

#include "dirfd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "doscalls.h"

namespace doscalls {

UniqueFd &UniqueFd::operator=(UniqueFd &&other) noexcept
{
    // A self-move would otherwise close the descriptor and then keep its dead number.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0) close(fd_);
}

UniqueFd open_dir(const std::string &root, const Components &dirs)
{
    constexpr int FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;
    const std::string whole = join_host(root, dirs);
    // PATH_MAX counts the terminating null, so PATH_MAX - 1 characters still open in one call.
    if (whole.size() < PATH_MAX) return UniqueFd(open(whole.c_str(), FLAGS));
    UniqueFd at(open(root.c_str(), FLAGS));
    for (const std::string &dir : dirs) {
        if (!at) break;
        // The child is opened before the assignment closes its parent; a failure leaves -1 and
        // ends the walk.
        at = UniqueFd(openat(at.get(), dir.c_str(), FLAGS));
    }
    return at;
}

UniqueFd open_listing(int at) { return UniqueFd(openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)); }

bool enter_dir(const std::string &root, const Components &dirs)
{
    const std::string whole = join_host(root, dirs);
    if (whole.size() < PATH_MAX) return chdir(whole.c_str()) == 0;
    const UniqueFd dir = open_dir(root, dirs);
    // The working directory outlasts the descriptor, which closes on return.
    return dir && fchdir(dir.get()) == 0;
}

USHORT dir_error(int error) { return error == EACCES || error == EPERM ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND; }

} // namespace doscalls
