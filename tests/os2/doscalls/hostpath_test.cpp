// The layer's conversions between drive paths and host paths.

#include <string>

#include <gtest/gtest.h>

#include "concat.h"
#include "doscalls.h"
#include "hostpath.h"
#include "tree.h"

namespace {

class HostPath : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.file("c/Sub/File.txt");
        tree.dir("d");
        tree.dir("c2");
        tree.link("c/Sub", "to-sub");
        map_drives("C=@/c;D=@/d", "c/Sub");
    }
};

struct ToHostCase {
    const char *drivePath;
    USHORT rc;
    const char *host; // relative to the tree
};

template <size_t N> void expect_host_paths(const TempTree &tree, const ToHostCase (&cases)[N])
{
    for (const ToHostCase &c : cases) {
        std::string host;
        EXPECT_EQ(os2_host_path(c.drivePath, host), c.rc) << c.drivePath;
        if (c.rc == NO_ERROR) {
            EXPECT_EQ(host, tree.host(c.host)) << c.drivePath;
        }
    }
}

TEST_F(HostPath, DrivePathsBecomeHostPaths)
{
    const ToHostCase cases[] = {
        {"C:\\Sub\\File.txt", NO_ERROR, "c/Sub/File.txt"},
        {"c:\\SUB\\file.TXT", NO_ERROR, "c/Sub/File.txt"}, // case-blind, case on disk
        {"\\sub\\New.txt", NO_ERROR, "c/Sub/New.txt"},     // a file still to be made keeps its case
        {"file.txt", NO_ERROR, "c/Sub/File.txt"},          // relative to the current directory
        {"C:file.txt", NO_ERROR, "c/Sub/File.txt"},
        {"..\\Sub\\.", NO_ERROR, "c/Sub"},
        {"D:x", NO_ERROR, "d/x"},
        {"C:\\", NO_ERROR, "c"},
        {"\\missing\\x", ERROR_PATH_NOT_FOUND, ""},
        {"\\Sub\\File.txt\\x", ERROR_PATH_NOT_FOUND, ""},
        {"", ERROR_PATH_NOT_FOUND, ""},
        {"Q:\\x", ERROR_INVALID_DRIVE, ""},
    };
    expect_host_paths(tree, cases);
}

// Names a drive path cannot carry are reached by their shown form, the
// stand-in; a shown form that two entries answer names neither.
TEST_F(HostPath, ShownNamesResolveToExactlyOneEntry)
{
    tree.file("c/k\\m.txt");
    tree.file("c/k/m.txt");
    tree.file("c/a\tb.txt");
    tree.file("c/a\nb.txt");
    tree.file("c/q?.txt");
    tree.file("c/q\r.txt");
    tree.file("c/Tab\tX.txt");
    tree.file("c/plain?.txt");
    tree.file("c/back\\slash/in.txt");
    const ToHostCase cases[] = {
        {"C:\\k?m.txt", NO_ERROR, "c/k\\m.txt"},
        {"C:\\k\\m.txt", NO_ERROR, "c/k/m.txt"},
        {"C:\\K?M.TXT", NO_ERROR, "c/k\\m.txt"},
        {"C:\\a\tb.txt", NO_ERROR, "c/a\tb.txt"}, // the raw name is itself
        {"C:\\a?b.txt", ERROR_INVALID_NAME, ""},
        {"C:\\q?.txt", ERROR_INVALID_NAME, ""}, // a real "q?" and one shown so
        {"C:\\tab?x.txt", NO_ERROR, "c/Tab\tX.txt"},
        {"C:\\plain?.txt", NO_ERROR, "c/plain?.txt"},
        {"C:\\back?slash\\in.txt", NO_ERROR, "c/back\\slash/in.txt"},
    };
    expect_host_paths(tree, cases);
}

// What DosSearchPath reports for a directory on no drive.
TEST_F(HostPath, TextsBeginningWithTwoSlashesAreHostPaths)
{
    std::string host;
    EXPECT_EQ(os2_host_path(concat("/", tree.host("c2/x")), host), NO_ERROR);
    EXPECT_EQ(host, tree.host("c2/x"));
}

struct ToDriveCase {
    std::string host;
    bool covered;
    const char *drivePath;
};

TEST_F(HostPath, HostPathsBecomeDrivePaths)
{
    const ToDriveCase cases[] = {
        {tree.host("c/Sub/File.txt"), true, "C:\\Sub\\File.txt"},
        {tree.host("c"), true, "C:\\"},
        {tree.host("d/not-yet"), true, "D:\\not-yet"},
        {"File.txt", true, "C:\\Sub\\File.txt"}, // relative to the working directory
        {tree.host("to-sub/File.txt"), true, "C:\\Sub\\File.txt"},
        {tree.host("c2/x"), false, ""}, // c2 is not under c
        {tree.host("missing/x"), false, ""},
    };
    for (const ToDriveCase &c : cases) {
        std::string drivePath;
        EXPECT_EQ(os2_drive_path(c.host, drivePath), c.covered) << c.host;
        if (c.covered) {
            EXPECT_EQ(drivePath, c.drivePath) << c.host;
        }
    }
}

TEST_F(HostPath, TheLongestCoveringRootNamesTheDrive)
{
    map_drives("C=@/c;E=@/c/Sub", "c");
    std::string drivePath;
    ASSERT_TRUE(os2_drive_path(tree.host("c/Sub/File.txt"), drivePath));
    EXPECT_EQ(drivePath, "E:\\File.txt");
}

} // namespace
