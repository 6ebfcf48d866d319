/*
 * Puts a test's working directory and drive settings in place and restores them afterwards, since
 * both belong to the whole process. SetUp() saves them before a test points the drives at its own
 * tree, and TearDown() puts them back. The remaining helpers turn Dos calls into plain values that
 * a test can compare. A failed chdir or getcwd throws with the errno text.
 */
#include "tree.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "drives.h"

namespace {

void require(bool ok, const std::string &what)
{
    if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

void DriveTest::SetUp()
{
    savedCwd_ = host_cwd();
    for (const char *name : {"OS2_DRIVES", "HOME"}) {
        const char *value = std::getenv(name);
        if (value != nullptr) savedEnv_.emplace_back(name, value);
    }
}

void DriveTest::TearDown()
{
    // A variable that was unset at the start has no saved entry, so without this the loop below
    // would leave the test's value behind.
    unsetenv("OS2_DRIVES");
    unsetenv("HOME");
    for (const auto &[name, value] : savedEnv_)
        setenv(name.c_str(), value.c_str(), 1);
    require(chdir(savedCwd_.c_str()) == 0, "chdir back");
}

void DriveTest::map_drives(const std::string &map, const std::string &cwd)
{
    std::string value = map;
    // The search resumes after the inserted root, so an '@' within the root path is not itself
    // replaced, which would go on forever.
    for (size_t at = value.find('@'); at != std::string::npos; at = value.find('@', at + tree.root().size()))
        value.replace(at, 1, tree.root());
    setenv("OS2_DRIVES", value.c_str(), 1);
    require(chdir(cwd.empty() ? tree.root().c_str() : tree.host(cwd).c_str()) == 0, "chdir " + cwd);
    os2_drives_reload();
}

std::string DriveTest::host_cwd()
{
    char cwd[PATH_MAX];
    require(getcwd(cwd, sizeof cwd) != nullptr, "getcwd");
    return cwd;
}

std::string DriveTest::cur_dir(USHORT drive)
{
    char dir[CCHMAXPATH];
    USHORT size = sizeof dir;
    if (DosQCurDir(drive, reinterpret_cast<PBYTE>(dir), &size) != NO_ERROR) return "<error>";
    return dir;
}

USHORT DriveTest::cur_disk()
{
    USHORT disk = 0;
    ULONG drives = 0;
    DosQCurDisk(&disk, &drives);
    return disk;
}

std::vector<FILEFINDBUF> find_entries(const char *spec, USHORT mask)
{
    std::vector<FILEFINDBUF> entries;
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    for (USHORT rc = DosFindFirst(spec, &hdir, mask, &entry, sizeof entry, &count, 0); rc == NO_ERROR;
         rc = DosFindNext(hdir, &entry, sizeof entry, &count)) {
        entries.push_back(entry);
        // The calls write the number of entries found back into count, so the request for one is
        // renewed each time.
        count = 1;
    }
    DosFindClose(hdir);
    return entries;
}

std::vector<std::string> find_names(const char *spec, USHORT mask)
{
    std::vector<std::string> names;
    for (const FILEFINDBUF &entry : find_entries(spec, mask))
        names.emplace_back(entry.achName);
    return names;
}
