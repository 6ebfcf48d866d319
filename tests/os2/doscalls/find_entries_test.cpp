// What the find calls take for an entry, and what they say of it: links,
// FIFOs and sockets, kernel pseudo file systems, sizes and dates.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "tree.h"

namespace {

using Names = std::vector<std::string>;

// The tests put files, links, FIFOs, sockets and large or dated files on the host and check what
// the find calls make of them. A search with this mask also takes hidden entries and directories,
// so a name missing from its result was left out for its kind and not for its attributes. Most
// checks go through only(), which fetches the single record of a name, and then look at its size,
// attributes or packed date.
constexpr USHORT EVERYTHING = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;

class Entries : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c/here");
        map_drives("C=@/c", "c/here");
    }

    // Expects one match exactly. With none it returns a zeroed record, so that the caller's own
    // checks fail instead of reading past an empty vector.
    FILEFINDBUF only(const char *name)
    {
        const std::vector<FILEFINDBUF> entries = find_entries(name, EVERYTHING);
        EXPECT_EQ(entries.size(), 1u) << name;
        return entries.empty() ? FILEFINDBUF{} : entries[0];
    }
};

TEST_F(Entries, OnlyFilesAndDirectoriesAreEntries)
{
    tree.file("c/here/target.txt", "0123456789");
    tree.touch("c/here/target.txt", 2001, 2, 3, 4, 5, 6);
    tree.dir("c/here/sub");
    tree.link("target.txt", "c/here/to-file.txt");
    tree.link("sub", "c/here/to-dir");
    tree.link("..", "c/here/up"); // would loop a walk that followed it
    tree.link("nowhere", "c/here/broken");
    tree.link("loop-b", "c/here/loop-a");
    tree.link("loop-a", "c/here/loop-b");
    tree.link("/dev/null", "c/here/to-device");
    tree.fifo("c/here/pipe"); // opening it would block: the test would not end
    tree.socket("c/here/sock");

    // The link to a file counts as a file, while links to a directory or a device, broken links
    // and loops are left out.
    EXPECT_EQ(find_names("*", EVERYTHING), (Names{".", "..", "sub", "target.txt", "to-file.txt"}));
    // Asking by exact name must not get round the rule that the wildcard search follows.
    for (const char *name : {"pipe", "sock", "to-dir", "broken", "loop-a", "to-device"})
        EXPECT_EQ(find_names(name, EVERYTHING), Names{}) << name;
}

TEST_F(Entries, ALinkToAFileIsThatFileUnderTheLinksName)
{
    tree.file("c/here/target.txt", "0123456789");
    tree.touch("c/here/target.txt", 2001, 2, 3, 4, 5, 6);
    tree.link("target.txt", "c/here/to-file.txt");
    // Searched in capitals, yet the record gives the link's name as it is on disk, with the size
    // and time of the target.
    const FILEFINDBUF entry = only("TO-FILE.TXT");
    EXPECT_STREQ(entry.achName, "to-file.txt");
    // Fields of the packed record are copied before they are compared.
    EXPECT_EQ(ULONGLONG{entry.cbFile}, 10u);
    EXPECT_EQ(USHORT{entry.attrFile}, FILE_ARCHIVED);
    EXPECT_EQ(entry.fdateLastWrite.year, 2001 - 1980);
    // Seconds are stored in steps of two, so second 6 is kept as 3.
    EXPECT_EQ(entry.ftimeLastWrite.twosecs, 3);
}

TEST_F(Entries, PseudoFileSystemsAreNoEntries)
{
    map_drives("C=@/c;Z=/", "c");
    // Drive 26 is Z, the host's root, where proc and sys would otherwise be listed.
    ASSERT_EQ(DosSelectDisk(26), NO_ERROR);
    const Names names = find_names("*.*", FILE_DIRECTORY);
    auto has = [&](const char *name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_FALSE(has("proc"));
    if (access("/sys/kernel", F_OK) == 0) {
        EXPECT_FALSE(has("sys"));
    }
    // Shows that the search did list the root, so the absences above mean something.
    EXPECT_TRUE(has("usr"));
    EXPECT_FALSE(has(".")) << "a drive's root has no dot entries";

    map_drives("C=@/c;P=/proc", "c");
    FILEFINDBUF entry;
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    // With the drive's root itself on a pseudo file system the search is refused, rather than
    // ending with no files found.
    EXPECT_EQ(DosFindFirst("P:\\*.*", &hdir, 0, &entry, sizeof entry, &count, 0), ERROR_ACCESS_DENIED);
}

TEST_F(Entries, SizesAreSixtyFourBit)
{
    tree.file("c/here/huge");
    const int fd = open(tree.host("c/here/huge").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // 5368709120 bytes, more than 32 bits can hold; a size cut to 32 bits would read as 1 GiB.
    const ULONGLONG fiveGiB = 5ULL << 30;
    // Extends the file without writing data, so it takes almost no room on the disk.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(fiveGiB)), 0);
    close(fd);
    tree.file("c/here/small", std::string(5000, 's'));

    const FILEFINDBUF huge = only("huge");
    EXPECT_EQ(ULONGLONG{huge.cbFile}, fiveGiB);
    EXPECT_LT(ULONGLONG{huge.cbFileAlloc}, fiveGiB); // sparse: allocation is what the disk holds
    const FILEFINDBUF small = only("small");
    EXPECT_EQ(ULONGLONG{small.cbFile}, 5000u);
    EXPECT_GE(ULONGLONG{small.cbFileAlloc}, 5000u);
    // Directories report size 0, whatever the host says of them.
    EXPECT_EQ(ULONGLONG{only("..").cbFile}, 0u);
}

// The first six fields are the time given to the file, the others the packed fields expected, with
// the year counted from 1980.
struct DateCase {
    int year, month, day, hour, minute, second;
    unsigned packedYear, packedMonth, packedDay, hours, minutes, twosecs;
};

TEST_F(Entries, LastWriteIsPackedInLocalTime)
{
    const DateCase cases[] = {
        {1975, 5, 5, 5, 5, 5, 0, 1, 1, 0, 0, 0}, // before 1980
        {1980, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0},
        {1990, 1, 23, 14, 5, 38, 10, 1, 23, 14, 5, 19},
        {1999, 12, 31, 23, 59, 59, 19, 12, 31, 23, 59, 29},
        {2026, 12, 22, 11, 30, 7, 46, 12, 22, 11, 30, 3},
        {2107, 12, 31, 23, 59, 58, 127, 12, 31, 23, 59, 29},
        {2150, 6, 1, 12, 0, 0, 127, 12, 31, 23, 59, 29}, // past what the fields hold
    };
    // Odd seconds lose their last one: 59 is packed as 29, which reads back as 58. The year has
    // seven bits and so ends at 1980 + 127 = 2107. Times outside the range take its first or last
    // moment whole, and not just its year: 1975 becomes midnight on 1 January 1980.
    for (const DateCase &c : cases) {
        tree.file("c/here/dated");
        tree.touch("c/here/dated", c.year, c.month, c.day, c.hour, c.minute, c.second);
        const FILEFINDBUF entry = only("dated");
        const std::string when = std::to_string(c.year) + "-" + std::to_string(c.month);
        EXPECT_EQ(entry.fdateLastWrite.year, c.packedYear) << when;
        EXPECT_EQ(entry.fdateLastWrite.month, c.packedMonth) << when;
        EXPECT_EQ(entry.fdateLastWrite.day, c.packedDay) << when;
        EXPECT_EQ(entry.ftimeLastWrite.hours, c.hours) << when;
        EXPECT_EQ(entry.ftimeLastWrite.minutes, c.minutes) << when;
        EXPECT_EQ(entry.ftimeLastWrite.twosecs, c.twosecs) << when;
    }
}

TEST_F(Entries, TheZoneOfTheHostDecidesTheDate)
{
    tree.file("c/here/late");
    // 22:00 UTC is 01:00 on the next day three hours east, so the day and the hour both show
    // whether the zone was applied.
    tree.touch("c/here/late", 2001, 2, 3, 22, 0, 0); // in UTC
    setenv("TZ", "XST-3", 1);                        // three hours east
    tzset();
    const FILEFINDBUF entry = only("late");
    // Put back before the checks, because the zone belongs to the process and later tests would
    // inherit it.
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(entry.fdateLastWrite.day, 4);
    EXPECT_EQ(entry.ftimeLastWrite.hours, 1);
}

} // namespace
