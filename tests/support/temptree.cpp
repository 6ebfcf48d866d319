/*
 * Makes a scratch directory and fills it with entries named relative to its root. A building step
 * that fails throws with the errno text, whereas clean-up ignores errors and read gives an empty
 * string for a file it cannot open. A test environment registered at load sets the zone to UTC
 * before the tests run, and touch relies on it for its local times.
 */
#include "temptree.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void require(bool ok, const std::string &what)
{
    if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Fixed times for the date tests, whatever the machine's zone.
class UtcZone : public testing::Environment {
public:
    void SetUp() override
    {
        setenv("TZ", "UTC0", 1);
        tzset();
    }
};

// Registered during static initialisation, so linking this in is enough; googletest takes
// ownership of the object.
[[maybe_unused]] testing::Environment *const utc = testing::AddGlobalTestEnvironment(new UtcZone);

} // namespace

TempTree::TempTree()
{
    std::string pattern = (fs::temp_directory_path() / "fossik-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the mutable data().
    require(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    // Real, so that it compares with what the host reports as its working directory.
    root_ = fs::canonical(pattern).string();
    // mkdtemp makes the directory 0700, which would shut out other users.
    require(chmod(root_.c_str(), 0755) == 0, "chmod " + root_);
}

TempTree::~TempTree()
{
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The iterator enters a directory only at the next increment, so the rights given here
        // come in time. Symlinks are left out because the change would follow them to their
        // targets.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root_, ignored);
}

void TempTree::dir(const std::string &relative) const
{
    fs::path path = host(relative);
    fs::create_directories(path);
    // Sets the mode explicitly because the umask may have narrowed it. For "a/b" this handles
    // root/a/b, then root/a, and stops at the root.
    for (; path.string().size() > root_.size(); path = path.parent_path())
        require(chmod(path.c_str(), 0755) == 0, "chmod " + path.string());
}

void TempTree::file(const std::string &relative, const std::string &contents) const
{
    const std::string parent = fs::path(relative).parent_path().string();
    if (!parent.empty()) dir(parent);
    std::ofstream out(host(relative), std::ios::binary);
    out << contents;
    require(out.good(), "write " + relative);
}

void TempTree::touch(const std::string &relative, int year, int month, int day, int hour, int minute, int second) const
{
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    // Lets mktime work out whether daylight saving applies.
    when.tm_isdst = -1;
    const time_t t = mktime(&when);
    const timespec times[2] = {{t, 0}, {t, 0}};
    // For a symlink, the times of the link itself are set, not those of its target.
    require(utimensat(AT_FDCWD, host(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0, "utimensat");
}

void TempTree::link(const std::string &target, const std::string &relative) const
{
    require(symlink(target.c_str(), host(relative).c_str()) == 0, "symlink " + relative);
}

void TempTree::fifo(const std::string &relative) const
{
    require(mkfifo(host(relative).c_str(), 0644) == 0, "mkfifo " + relative);
}

void TempTree::socket(const std::string &relative) const
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = host(relative);
    // Strictly less, to leave room for the terminating null copied below.
    require(path.size() < sizeof address.sun_path, "socket path too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    require(fd >= 0, "socket");
    const bool bound = bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // The bound name stays in the file system after this. Closing before the check keeps a throw
    // from leaking the descriptor.
    close(fd);
    require(bound, "bind " + relative);
}

std::string TempTree::read(const std::string &relative) const
{
    std::ifstream in(host(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
