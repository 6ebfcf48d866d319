// DosSearchPath over an environment variable or a list given directly.

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "tree.h"

namespace {

// Looks a file up through DosSearchPath in a small tree of directories and compares the drive path
// that comes back. SetUp builds the tree and maps the drives with c/work as the current directory,
// so a test only has to supply a list, in the environment variable or directly. The copies differ
// in letter case, so a result shows the spelling on disk as well as the directory that answered.
class SearchPath : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.file("c/bin/Fossik.pro");
        tree.file("c/work/FOSSIK.PRO");
        tree.dir("c/etc");
        tree.dir("c/bin2/fossik.pro"); // a directory of that name is no hit
        tree.file("d/cfg/FOSSIK.PRO");
        tree.file("outside/fossik.pro"); // on no drive
        map_drives("C=@/c;D=@/d", "c/work");
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left set would reach the next
        // test.
        unsetenv("FOSSIK_TEST_PATH");
        DriveTest::TearDown();
    }

    // With "@" standing for the tree's root.
    std::string list(std::string text) const
    {
        // Each search resumes where the root was just inserted, so the root itself must hold no
        // "@".
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
            text.replace(at, 1, tree.root());
        return text;
    }
};

struct SearchCase {
    USHORT control;
    const char *list; // nullptr: the variable is not set
    USHORT rc;
    const char *found;
};

TEST_F(SearchPath, FindsTheFirstDirectoryThatHoldsTheFile)
{
    // In the second row both c/work and c/bin hold the file, and the current directory wins over
    // the list. The last row shows it is searched even when the variable is unset.
    const SearchCase cases[] = {
        {SEARCH_ENVIRONMENT, "@/c/etc:@/c/bin", NO_ERROR, "C:\\bin\\Fossik.pro"},
        {SEARCH_ENVIRONMENT | SEARCH_CUR_DIRECTORY, "@/c/bin", NO_ERROR, "C:\\work\\FOSSIK.PRO"},
        {SEARCH_ENVIRONMENT, "@/outside:@/d/cfg", NO_ERROR, "D:\\cfg\\FOSSIK.PRO"}, // no drive: passed over
        {SEARCH_ENVIRONMENT, "D:\\CFG:C:\\bin", NO_ERROR, "D:\\cfg\\FOSSIK.PRO"},   // drive paths
        {SEARCH_ENVIRONMENT, "@/c/bin2:\\bin", NO_ERROR, "C:\\bin\\Fossik.pro"},
        {SEARCH_ENVIRONMENT, "::@/c/missing:@/c/etc", ERROR_FILE_NOT_FOUND, ""},
        {SEARCH_ENVIRONMENT, nullptr, ERROR_FILE_NOT_FOUND, ""},
        {SEARCH_ENVIRONMENT | SEARCH_CUR_DIRECTORY, nullptr, NO_ERROR, "C:\\work\\FOSSIK.PRO"},
    };
    for (const SearchCase &c : cases) {
        if (c.list != nullptr)
            setenv("FOSSIK_TEST_PATH", list(c.list).c_str(), 1);
        else
            unsetenv("FOSSIK_TEST_PATH");
        char found[CCHMAXPATH] = "";
        EXPECT_EQ(
            DosSearchPath(c.control, "FOSSIK_TEST_PATH", "fossik.PRO", reinterpret_cast<PBYTE>(found), sizeof found),
            c.rc)
            << (c.list ? c.list : "unset");
        if (c.rc == NO_ERROR) {
            EXPECT_STREQ(found, c.found) << c.list;
        }
    }
}

TEST_F(SearchPath, WithoutTheEnvironmentBitTheTextIsTheList)
{
    // c/etc is empty, so the hit must come from the second entry.
    char found[CCHMAXPATH] = "";
    EXPECT_EQ(
        DosSearchPath(0, list("@/c/etc:@/c/bin").c_str(), "FOSSIK.PRO", reinterpret_cast<PBYTE>(found), sizeof found),
        NO_ERROR);
    EXPECT_STREQ(found, "C:\\bin\\Fossik.pro");
}

TEST_F(SearchPath, AResultThatDoesNotFitTheBufferOverflows)
{
    setenv("FOSSIK_TEST_PATH", list("@/c/bin").c_str(), 1);
    const std::string expected = "C:\\bin\\Fossik.pro";
    char found[CCHMAXPATH];
    // The path has 17 characters: a buffer of 17 lacks room for the terminating null, and 18 is
    // just enough.
    EXPECT_EQ(DosSearchPath(SEARCH_ENVIRONMENT, "FOSSIK_TEST_PATH", "fossik.pro", reinterpret_cast<PBYTE>(found),
                            static_cast<USHORT>(expected.size())),
              ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosSearchPath(SEARCH_ENVIRONMENT, "FOSSIK_TEST_PATH", "fossik.pro", reinterpret_cast<PBYTE>(found),
                            static_cast<USHORT>(expected.size() + 1)),
              NO_ERROR);
    EXPECT_EQ(found, expected);
}

} // namespace
