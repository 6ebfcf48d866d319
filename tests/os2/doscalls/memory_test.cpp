// The find calls and fopen when memory runs out: every allocation a call
// makes fails in turn, and the call answers ERROR_NOT_ENOUGH_MEMORY (fopen:
// nullptr and ENOMEM) and leaves nothing behind; no exception leaves the
// layer, and a search goes on afterwards as if nothing had failed.

#include <dirent.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crt.h"
#include "doscalls.h"
#include "failing_new.h"
#include "tree.h"

namespace {

using Names = std::vector<std::string>;

constexpr USHORT FILES = FILE_HIDDEN | FILE_SYSTEM;
constexpr USHORT DIRECTORIES = FILE_DIRECTORY | MUST_HAVE_DIRECTORY;

// Names of growing length, longer than a string holds inside itself, so
// that handing each one out may need room of its own.
Names long_names(const char *stem, int count)
{
    Names names;
    for (int k = 0; k < count; ++k)
        names.push_back(stem + std::to_string(k) + std::string(20 + 25 * k, 'n'));
    return names;
}

size_t open_descriptors()
{
    size_t count = 0;
    if (DIR *dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}

class OutOfMemory : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        for (const std::string &name : files)
            tree.file("c/d/" + name, "text");
        for (const std::string &name : dirs)
            tree.dir("c/d/" + name);
        map_drives("C=@/c", "c");
    }

    const Names files = long_names("file", 8);
    const Names dirs = long_names("dir", 4);
};

struct FindCase {
    const char *what;
    USHORT mask;
    bool directories; // the names are the directories', else the files'
};

void PrintTo(const FindCase &c, std::ostream *os) { *os << c.what; }

class FindFirst : public OutOfMemory, public testing::WithParamInterface<FindCase> {};

// A first call that fails hands out no handle: a search after it gets the
// handle a search gets when none is open, and every entry.
TEST_P(FindFirst, FailsAloneAndLeavesNoSearchOpen)
{
    const FindCase &c = GetParam();
    const Names expected = find_names("C:\\d\\*", c.mask);
    const Names listed = c.directories ? Names{".", "..", dirs[0], dirs[1], dirs[2], dirs[3]} : files;
    ASSERT_EQ(expected, listed);
    HDIR fresh = HDIR_CREATE;
    FILEFINDBUF entry;
    USHORT count = 1;
    ASSERT_EQ(DosFindFirst("C:\\d\\*", &fresh, c.mask, &entry, sizeof entry, &count, 0), NO_ERROR);
    ASSERT_EQ(DosFindClose(fresh), NO_ERROR);

    HDIR hdir = HDIR_CREATE;
    USHORT rc = 0;
    bool escaped = false;
    const size_t runs = each_allocation_failing(
        [&] {
            hdir = HDIR_CREATE;
            count = 1;
            try {
                rc = DosFindFirst("C:\\d\\*", &hdir, c.mask, &entry, sizeof entry, &count, 0);
            } catch (...) {
                escaped = true;
            }
        },
        [&](bool failed) {
            ASSERT_FALSE(escaped) << "an exception left DosFindFirst";
            if (rc == ERROR_NOT_ENOUGH_MEMORY) {
                ASSERT_TRUE(failed);
                ASSERT_EQ(count, 0);
                ASSERT_EQ(hdir, HDIR_CREATE);
                return;
            }
            ASSERT_EQ(rc, NO_ERROR);
            ASSERT_EQ(hdir, fresh) << "a failed search kept its handle";
            Names got{entry.achName};
            while (DosFindNext(hdir, &entry, sizeof entry, &count) == NO_ERROR)
                got.push_back(entry.achName);
            ASSERT_EQ(got, expected);
            ASSERT_EQ(DosFindClose(hdir), NO_ERROR);
        });
    EXPECT_GT(runs, 1u) << "the search allocated nothing, so nothing was tried";
}

INSTANTIATE_TEST_SUITE_P(Find, FindFirst,
                         testing::Values(FindCase{"Files", FILES, false}, FindCase{"Directories", DIRECTORIES, true}),
                         [](const testing::TestParamInfo<FindCase> &info) { return std::string(info.param.what); });

struct NextCase {
    const char *what;
    USHORT mask;
    USHORT wanted; // entries asked for at each call
};

void PrintTo(const NextCase &c, std::ostream *os) { *os << c.what; }

class FindNext : public OutOfMemory, public testing::WithParamInterface<NextCase> {};

// Once a directory is read, handing out its entries takes no memory: however
// the memory fails, the entries handed out are every entry once, in order.
// Were a call to fail, it would hand out none, and the walk asks again.
TEST_P(FindNext, LosesAndRepeatsNoEntry)
{
    const NextCase &c = GetParam();
    const Names expected = find_names("C:\\d\\*", c.mask);
    FILEFINDBUF entries[3];
    HDIR hdir = HDIR_CREATE;
    USHORT count = 1;
    ASSERT_EQ(DosFindFirst("C:\\d\\*", &hdir, c.mask, entries, sizeof entries, &count, 0), NO_ERROR);
    Names got{entries[0].achName};
    size_t failures = 0;
    for (size_t call = 0; call < 1000; ++call) {
        count = c.wanted;
        USHORT rc = 0;
        bool escaped = false;
        fail_after(call % 4);
        try {
            rc = DosFindNext(hdir, entries, sizeof entries, &count);
        } catch (...) {
            escaped = true;
        }
        fail_nothing();
        ASSERT_FALSE(escaped) << "an exception left DosFindNext";
        if (rc == ERROR_NO_MORE_FILES) break;
        if (rc == ERROR_NOT_ENOUGH_MEMORY) {
            ASSERT_TRUE(failed_any());
            ASSERT_EQ(count, 0);
            ++failures;
            continue;
        }
        ASSERT_EQ(rc, NO_ERROR);
        ASSERT_GE(count, 1);
        ASSERT_LE(count, c.wanted);
        // Packed back to back, each as long as its name.
        const char *at = reinterpret_cast<const char *>(entries);
        for (USHORT k = 0; k < count; ++k) {
            const auto *one = reinterpret_cast<const FILEFINDBUF *>(at);
            got.emplace_back(one->achName, one->cchName);
            at += offsetof(FILEFINDBUF, achName) + one->cchName + 1;
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(failures, 0u) << "a call that needs no memory failed for want of it";
    DosFindClose(hdir);
}

INSTANTIATE_TEST_SUITE_P(Find, FindNext,
                         testing::Values(NextCase{"FilesOneAtATime", FILES, 1}, NextCase{"FilesThreeAtATime", FILES, 3},
                                         NextCase{"DirectoriesOneAtATime", DIRECTORIES, 1}),
                         [](const testing::TestParamInfo<NextCase> &info) { return std::string(info.param.what); });

class Fopen : public OutOfMemory, public testing::WithParamInterface<const char *> {};

// The text search opens every file it scans: one it cannot open for want
// of memory is passed over, and keeps no descriptor open.
TEST_P(Fopen, FailsWithEnomemAndLeavesNoDescriptorOpen)
{
    const char *mode = GetParam();
    const std::string path = "C:\\d\\" + files[7];
    const size_t before = open_descriptors();
    FILE *file = nullptr;
    int error = 0;
    bool escaped = false;
    const size_t runs = each_allocation_failing(
        [&] {
            errno = 0;
            try {
                file = crt::fopen(path.c_str(), mode);
            } catch (...) {
                escaped = true;
            }
            error = errno;
        },
        [&](bool failed) {
            ASSERT_FALSE(escaped) << "an exception left fopen";
            if (file == nullptr) {
                ASSERT_TRUE(failed);
                ASSERT_EQ(error, ENOMEM);
            } else {
                char text[8] = {};
                ASSERT_EQ(std::fread(text, 1, sizeof text, file), 4u);
                ASSERT_EQ(std::string(text), "text");
                ASSERT_EQ(std::fclose(file), 0);
            }
            ASSERT_EQ(open_descriptors(), before);
        });
    EXPECT_GT(runs, 1u);
}

INSTANTIATE_TEST_SUITE_P(Crt, Fopen, testing::Values("rb", "r"), [](const testing::TestParamInfo<const char *> &info) {
    return std::string(info.param[1] == 'b' ? "Binary" : "Text");
});

} // namespace
