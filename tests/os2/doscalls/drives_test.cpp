// The drive map, the drive current at start, and selecting drives.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "drives.h"
#include "tree.h"

namespace {

// The tests give the layer a drive map and a host working directory, then check which letters
// exist, which drive is current and where the host process ends up. DriveMap covers how the map is
// read, the tests on DriveTest itself cover the choice of the starting drive, and SelectDisk
// covers moving between drives afterwards. In a map, @ stands for the root of the test's tree.
// Existing drives come back as a bit set with A at bit 0, so C and D together are 4 + 8 = 12.
constexpr ULONG bit(char letter) { return 1UL << (letter - 'A'); }

// DosQCurDisk gives the current drive and the bit set in one call; only the set is wanted here.
ULONG existing()
{
    USHORT disk;
    ULONG drives = 0;
    DosQCurDisk(&disk, &drives);
    return drives;
}

class DriveMap : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c");
        tree.dir("d");
        tree.file("plain.txt");
        // The target is an absolute path, so it does not depend on where the link lies.
        tree.link(tree.host("c"), "to-c");
    }
};

struct MapCase {
    const char *map;
    ULONG drives;
};

TEST_F(DriveMap, LettersExistOnlyForDirectoriesThatExist)
{
    const MapCase cases[] = {
        {"C=@/c;D=@/d", bit('C') | bit('D')},  {"c=@/c;d=@/d", bit('C') | bit('D')}, // letters case-blind
        {"C=@/c;Q=@/missing", bit('C')},                                             // a directory that is not there
        {"C=@/c;E=@/plain.txt", bit('C')},                                           // a file is no directory
        {"C=@/c;;junk;1=@/d;D=", bit('C')},    // pairs that name no letter or no directory
        {"A=@/to-c;Z=/", bit('A') | bit('Z')}, // a root may pass through a link
    };
    for (const MapCase &c : cases) {
        map_drives(c.map);
        EXPECT_EQ(existing(), c.drives) << c.map;
        // Q is 17 and exists under none of these maps, not even the one that names it, so
        // selecting must agree with the bit set.
        EXPECT_EQ(DosSelectDisk('Q' - 'A' + 1), ERROR_INVALID_DRIVE) << c.map;
    }
}

TEST_F(DriveMap, LaterPairForALetterWins)
{
    // The start lies in d, which only the later pair covers. Had the first pair won, no drive
    // would cover it and C would start at c.
    map_drives("C=@/c;C=@/d", "d");
    EXPECT_EQ(cur_disk(), 3);
    ASSERT_EQ(DosChDir("\\", 0), NO_ERROR);
    EXPECT_EQ(host_cwd(), tree.host("d"));
}

TEST_F(DriveMap, WithoutAMapCIsHomeAndZIsTheRoot)
{
    tree.dir("home/Docs");
    setenv("HOME", tree.host("home").c_str(), 1);
    // Shared by the two ways of having no map. The start, home/Docs, lies below both C and Z; C
    // wins because its root is the longer prefix.
    auto expect_defaults = [this](const char *how) {
        EXPECT_EQ(existing(), bit('C') | bit('Z')) << how;
        EXPECT_EQ(cur_disk(), 3) << how;
        EXPECT_EQ(cur_dir(), "Docs") << how;
        EXPECT_EQ(host_cwd(), tree.host("home/Docs")) << how;
        EXPECT_EQ(cur_dir(26), "") << how;
    };
    map_drives("", "home/Docs");
    expect_defaults("empty map");
    // An absent variable is a different case from an empty one, so it is removed by hand and the
    // map read again. The host is still in home/Docs from the first half.
    unsetenv("OS2_DRIVES");
    os2_drives_reload();
    expect_defaults("no map");
}

struct StartCase {
    const char *cwd;
    USHORT drive;
    const char *dir;
    const char *hostCwd; // where the host is afterwards, relative to the tree
};

TEST_F(DriveTest, StartsOnTheDriveWhoseRootIsTheLongestPrefix)
{
    tree.dir("me/Docs/Old");
    tree.dir("me/data/x");
    tree.dir("me2");
    tree.dir("other");
    tree.link("me", "link-to-me");
    const StartCase cases[] = {
        {"me", 3, "", "me"},
        {"me/Docs/Old", 3, "Docs\\Old", "me/Docs/Old"},
        {"link-to-me/Docs", 3, "Docs", "me/Docs"}, // real paths are compared
        {"me/data/x", 4, "x", "me/data/x"},
        {"me2", 5, "", "me2"},  // /me2 is not under /me
        {"other", 3, "", "me"}, // no drive covers it: C at its root
    };
    // me/data/x lies under the roots of both C and D; D's is longer, so the drive is 4 and only x
    // remains as its directory.
    for (const StartCase &c : cases) {
        // The map is set again for each case because the starting drive is worked out from the
        // working directory at that moment.
        map_drives("C=@/me;D=@/me/data;E=@/me2", c.cwd);
        EXPECT_EQ(cur_disk(), c.drive) << c.cwd;
        EXPECT_EQ(cur_dir(), c.dir) << c.cwd;
        EXPECT_EQ(host_cwd(), tree.host(c.hostCwd)) << c.cwd;
    }
}

TEST_F(DriveTest, RootsAreComparedResolved)
{
    tree.dir("me/Docs");
    tree.link("me", "link-to-me");
    // Here the root is named through the link and the start by its real path, so both must be
    // resolved before they can match.
    map_drives("C=@/link-to-me", "me/Docs");
    EXPECT_EQ(cur_disk(), 3);
    EXPECT_EQ(cur_dir(), "Docs");
}

TEST_F(DriveTest, WithoutCStartsOnTheLowestDriveAtItsRoot)
{
    tree.dir("f");
    tree.dir("d");
    tree.dir("elsewhere");
    // F comes first in the map, so the order of the pairs must not decide: D is the lower letter.
    map_drives("F=@/f;D=@/d", "elsewhere");
    EXPECT_EQ(cur_disk(), 4);
    EXPECT_EQ(host_cwd(), tree.host("d"));
}

class SelectDisk : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c/a");
        tree.dir("d/b");
        map_drives("C=@/c;D=@/d", "c");
    }
};

TEST_F(SelectDisk, FailingLeavesTheCurrentDrive)
{
    ASSERT_EQ(DosChDir("\\a", 0), NO_ERROR);
    // Unlike in DosQCurDir, 0 does not stand for the current drive here. 5 and 26 are letters
    // without a drive, 27 and 0xFFFF are no letters.
    for (USHORT drive : {0, 5, 26, 27, 0xFFFF}) {
        EXPECT_EQ(DosSelectDisk(drive), ERROR_INVALID_DRIVE) << drive;
        EXPECT_EQ(cur_disk(), 3);
        EXPECT_EQ(host_cwd(), tree.host("c/a"));
    }
}

TEST_F(SelectDisk, EveryDriveKeepsItsDirectoryAndTheHostFollows)
{
    ASSERT_EQ(DosChDir("\\a", 0), NO_ERROR);
    ASSERT_EQ(DosSelectDisk(4), NO_ERROR);
    EXPECT_EQ(cur_disk(), 4);
    EXPECT_EQ(host_cwd(), tree.host("d"));
    // Relative to D's root now, since D has become the current drive.
    ASSERT_EQ(DosChDir("b", 0), NO_ERROR);
    EXPECT_EQ(host_cwd(), tree.host("d/b"));

    // Going back must restore the directory C was left in, for the layer and the host alike, while
    // D keeps b.
    ASSERT_EQ(DosSelectDisk(3), NO_ERROR);
    EXPECT_EQ(cur_dir(), "a");
    EXPECT_EQ(cur_dir(4), "b");
    EXPECT_EQ(host_cwd(), tree.host("c/a"));
}

// A current directory removed behind the layer's back must not leave the
// drive unselectable.
TEST_F(SelectDisk, ADirectoryGoneMeanwhileSendsTheDriveToItsRoot)
{
    // D is changed while C is current, so the host is not inside d/b when it is removed.
    ASSERT_EQ(DosChDir("D:\\b", 0), NO_ERROR);
    ASSERT_EQ(rmdir(tree.host("d/b").c_str()), 0);
    ASSERT_EQ(DosSelectDisk(4), NO_ERROR);
    // The stored directory is dropped too, so the layer and the host agree on the root.
    EXPECT_EQ(cur_dir(), "");
    EXPECT_EQ(host_cwd(), tree.host("d"));
}

} // namespace
