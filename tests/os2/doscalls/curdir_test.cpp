// DosChDir and DosQCurDir: the forms of a path, letter case, the host's
// working directory following, and directories that cannot be entered.

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "tree.h"

namespace {

// Each test changes directories through DosChDir and compares three views of the result: the
// return code, the directory the layer reports, and the working directory of the host process.
// ChDir builds a tree for drives C and D, including a link and a plain file that cannot be
// entered, and starts on C at its root. QCurDir covers the reporting call alone: its buffer size,
// its root case and its drive numbers. Drives are numbered from A = 1, so C is 3, D is 4 and Z is
// 26.
class ChDir : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c/Alpha/Beta/Gamma");
        tree.dir("c/delta");
        tree.file("c/Alpha/file.txt");
        tree.link("Alpha", "c/to-alpha");
        tree.dir("d/Delta/Sub");
        map_drives("C=@/c;D=@/d", "c");
    }

    // The real host directory that a current directory of C stands for.
    std::string host_of(std::string dir) const
    {
        // With its backslashes turned, Alpha\Beta names c/Alpha/Beta in the tree; an empty dir
        // names the root of C.
        for (char &c : dir)
            if (c == '\\') c = '/';
        // The links have to be resolved because the host reports its working directory without
        // them: to-alpha\Beta stands for the real c/Alpha/Beta. The directory must exist, as
        // canonical throws otherwise.
        return std::filesystem::canonical(tree.host("c/" + dir)).string();
    }
};

struct ChDirCase {
    const char *from; // current directory before, entered from the root
    const char *path;
    USHORT rc;
    const char *after; // as DosQCurDir gives it
};

TEST_F(ChDir, ResolvesEveryFormOfPath)
{
    const ChDirCase cases[] = {
        {"", "\\Alpha\\Beta", NO_ERROR, "Alpha\\Beta"},
        {"", "/alpha/BETA/", NO_ERROR, "Alpha\\Beta"}, // case-blind, either separator, trailing one
        {"Alpha", "Beta\\gamma", NO_ERROR, "Alpha\\Beta\\Gamma"},
        {"Alpha\\Beta", "..", NO_ERROR, "Alpha"},
        {"Alpha\\Beta\\Gamma", "..\\..\\..\\DELTA", NO_ERROR, "delta"},
        {"Alpha", ".", NO_ERROR, "Alpha"},
        {"Alpha", ".\\Beta\\.", NO_ERROR, "Alpha\\Beta"},
        {"", "C:\\alpha", NO_ERROR, "Alpha"},
        {"Alpha", "c:beta", NO_ERROR, "Alpha\\Beta"}, // relative to the drive's directory
        {"", "\\", NO_ERROR, ""},
        {"Alpha", "\\", NO_ERROR, ""},
        {"", "\\to-alpha\\Beta", NO_ERROR, "to-alpha\\Beta"}, // a caller's path may pass through a link
        {"to-alpha\\Beta", "..", NO_ERROR, "to-alpha"},
        {"", "..", ERROR_PATH_NOT_FOUND, ""},
        {"Alpha", "..\\..", ERROR_PATH_NOT_FOUND, "Alpha"},
        {"Alpha", "\\missing", ERROR_PATH_NOT_FOUND, "Alpha"},
        {"Alpha", "file.txt", ERROR_PATH_NOT_FOUND, "Alpha"},
        {"Alpha", "file.txt\\x", ERROR_PATH_NOT_FOUND, "Alpha"},
        {"Alpha", "", ERROR_PATH_NOT_FOUND, "Alpha"},
        {"Alpha", "Q:\\", ERROR_INVALID_DRIVE, "Alpha"},
        {"Alpha", "1:\\", ERROR_INVALID_DRIVE, "Alpha"},
    };
    for (const ChDirCase &c : cases) {
        ASSERT_EQ(DosChDir((std::string("\\") + c.from).c_str(), 0), NO_ERROR) << c.from;
        EXPECT_EQ(DosChDir(c.path, 0), c.rc) << c.path;
        // In the failing cases after equals from, so this also checks that a refused change leaves
        // the directory as it was.
        EXPECT_EQ(cur_dir(), c.after) << c.path;
        EXPECT_EQ(host_cwd(), host_of(c.after)) << c.path;
        // A path with a drive letter, such as c:beta, changes a directory but selects no drive.
        EXPECT_EQ(cur_disk(), 3) << c.path;
    }
}

TEST_F(ChDir, ExactNameBeforeTheFirstCaseBlindOne)
{
    // Three names that differ only in case need a case-sensitive host file system. They are made
    // in the reverse of byte order, so a lookup that took the oldest would fail on \nAmE, where
    // NAMe is wanted: 'A' sorts before 'a'.
    tree.dir("c/name");
    tree.dir("c/Name");
    tree.dir("c/NAMe");
    const struct {
        const char *path;
        const char *after;
    } cases[] = {
        {"\\name", "name"}, {"\\Name", "Name"},
        {"\\NAMe", "NAMe"}, {"\\NAME", "NAMe"}, // first in name order: ties by bytes
        {"\\nAmE", "NAMe"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(DosChDir(c.path, 0), NO_ERROR) << c.path;
        EXPECT_EQ(cur_dir(), c.after) << c.path;
    }
}

TEST_F(ChDir, AnotherDrivesDirectoryChangesWithoutTheHost)
{
    ASSERT_EQ(DosChDir("\\Alpha", 0), NO_ERROR);
    ASSERT_EQ(DosChDir("D:\\delta", 0), NO_ERROR);
    // No separator follows the colon, so SUB is looked up from Delta, the directory D was just
    // given, and not from its root.
    ASSERT_EQ(DosChDir("d:SUB", 0), NO_ERROR);
    EXPECT_EQ(cur_disk(), 3);
    EXPECT_EQ(cur_dir(4), "Delta\\Sub");
    EXPECT_EQ(cur_dir(), "Alpha");
    // D is not the current drive, so the host process has to stay in C's directory until D is
    // selected below.
    EXPECT_EQ(host_cwd(), tree.host("c/Alpha"));

    ASSERT_EQ(DosSelectDisk(4), NO_ERROR);
    EXPECT_EQ(host_cwd(), tree.host("d/Delta/Sub"));
    // D is current now, so the same kind of call moves the host as well.
    EXPECT_EQ(DosChDir("..", 0), NO_ERROR);
    EXPECT_EQ(host_cwd(), tree.host("d/Delta"));
}

// A directory one cannot list, or cannot pass through, cannot be entered.
// Root may do both everywhere, so the check runs as a user without
// privileges; each mode denies its owner and others alike.
TEST_F(ChDir, ADirectoryThatCannotBeListedIsNotEntered)
{
    // Octal modes: 0000 grants nothing, 0333 lacks the read bit that listing needs, and 0666 lacks
    // the execute bit that passing through needs.
    for (mode_t mode : {0000, 0333, 0666}) {
        // On the current drive the host enters it too; on another only the layer decides.
        for (const char *dir : {"c/locked", "d/locked"}) {
            tree.dir(dir);
            ASSERT_EQ(chmod(tree.host(dir).c_str(), mode), 0);
        }
        // The last step enters an ordinary directory, which shows that the denials come from the
        // mode and not from a user who can reach nothing. A lambda that returns true is expected
        // as outcome 0.
        const int outcome = run_unprivileged([] {
            return DosChDir("\\locked", 0) == ERROR_ACCESS_DENIED && DosChDir("D:\\locked", 0) == ERROR_ACCESS_DENIED &&
                   cur_dir() == "" && cur_dir(4) == "" && DosChDir("\\Alpha", 0) == NO_ERROR;
        });
        EXPECT_EQ(outcome, 0) << "mode " << std::oct << mode;
        for (const char *dir : {"c/locked", "d/locked"}) {
            // The directories are removed so that the next mode starts with new ones.
            ASSERT_EQ(chmod(tree.host(dir).c_str(), 0755), 0);
            ASSERT_EQ(rmdir(tree.host(dir).c_str()), 0);
        }
    }
}

TEST_F(ChDir, KernelPseudoFileSystemsAreNotEntered)
{
    map_drives("C=@/c;Z=/", "c");
    EXPECT_EQ(DosChDir("Z:\\proc", 0), ERROR_ACCESS_DENIED);
    // The refusal also holds below the mount point and for a name found by ignoring case.
    EXPECT_EQ(DosChDir("Z:\\PROC\\self", 0), ERROR_ACCESS_DENIED);
    // Some containers have no /sys mounted; it would then be an ordinary directory or absent.
    if (access("/sys/kernel", F_OK) == 0) {
        EXPECT_EQ(DosChDir("Z:\\sys", 0), ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(cur_dir(26), "");
    // A drive on the host's root is usable otherwise: only the pseudo file systems below it are
    // refused.
    EXPECT_EQ(DosChDir("Z:\\usr", 0), NO_ERROR);

    // Here the root of the drive is itself the pseudo file system, so even the backslash alone is
    // refused.
    map_drives("C=@/c;P=/proc", "c");
    EXPECT_EQ(DosChDir("P:\\", 0), ERROR_ACCESS_DENIED);
}

class QCurDir : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c/Mixed/Case");
        tree.dir("d");
        map_drives("C=@/c;D=@/d", "c");
    }
};

TEST_F(QCurDir, GivesTheCaseOnDiskWithoutDriveOrLeadingBackslash)
{
    ASSERT_EQ(DosChDir("\\MIXED\\case", 0), NO_ERROR);
    // Drive 0 means the current drive, so it must agree with drive 3. D was never changed and
    // gives the empty string of a root.
    EXPECT_EQ(cur_dir(0), "Mixed\\Case");
    EXPECT_EQ(cur_dir(3), "Mixed\\Case");
    EXPECT_EQ(cur_dir(4), "");
}

TEST_F(QCurDir, ReportsTheSizeNeededWhenTheBufferIsShort)
{
    ASSERT_EQ(DosChDir("\\Mixed\\Case", 0), NO_ERROR);
    const std::string expected = "Mixed\\Case";
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    // The length without the terminator is 10, one byte less than the 11 the call needs.
    USHORT size = static_cast<USHORT>(expected.size());
    EXPECT_EQ(DosQCurDir(0, reinterpret_cast<PBYTE>(buffer), &size), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(size, expected.size() + 1);
    EXPECT_EQ(buffer[0], '#'); // nothing written

    // size goes in as the room and came back as the need, so the second call passes exactly 11 and
    // must succeed.
    EXPECT_EQ(DosQCurDir(0, reinterpret_cast<PBYTE>(buffer), &size), NO_ERROR);
    EXPECT_EQ(buffer, expected);
}

TEST_F(QCurDir, TheRootIsEmpty)
{
    // One byte is enough for the root, as only the terminator is written.
    char buffer[1] = {'#'};
    USHORT size = 1;
    EXPECT_EQ(DosQCurDir(0, reinterpret_cast<PBYTE>(buffer), &size), NO_ERROR);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(QCurDir, UnknownDrivesFail)
{
    char buffer[16];
    // A and E are letters without a drive here, and 27 lies beyond Z.
    for (USHORT drive : {1, 5, 27}) {
        // Set again for each drive, since the call may write to it.
        USHORT size = sizeof buffer;
        EXPECT_EQ(DosQCurDir(drive, reinterpret_cast<PBYTE>(buffer), &size), ERROR_INVALID_DRIVE) << drive;
    }
}

} // namespace
