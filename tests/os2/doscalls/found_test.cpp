// The walk and the actions reach only the entries that were found. A
// directory swapped for a link during a walk was once entered, and its
// outside files listed and read; an ERASE on a listed path whose directory
// had become a link, or whose file had gone while a case twin stayed,
// removed the other file. Decoys lie where the wrong look-up leads.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crt.h"
#include "doscalls.h"
#include "hostpath.h"
#include "tree.h"

namespace {

constexpr USHORT MASK_FILES = FILE_HIDDEN | FILE_SYSTEM;
constexpr USHORT MASK_DIRECTORIES = FILE_DIRECTORY | MUST_HAVE_DIRECTORY;

class Found : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        os2_forget_found();
        tree.file("c/f/Case.txt", "listed");
        tree.file("c/f/case.txt", "twin");
        tree.file("c/f/d/x.txt", "listed");
        tree.file("outside/d/x.txt", "decoy");
        tree.file("outside/SECRET.txt", "needle");
        map_drives("C=@/c");
    }
    void TearDown() override
    {
        os2_forget_found();
        DriveTest::TearDown();
    }

    // Lists a directory's files as the walk does, and notes the one named
    // while its search is open, as the walk notes a file it lists.
    void list_and_note(const char *dir, const char *name, const char *path)
    {
        ASSERT_EQ(DosChDir(dir, 0), NO_ERROR);
        HDIR hdir = HDIR_CREATE;
        FILEFINDBUF entry;
        USHORT count = 1;
        for (USHORT rc = DosFindFirst("*.*", &hdir, MASK_FILES, &entry, sizeof entry, &count, 0); rc == NO_ERROR;
             rc = DosFindNext(hdir, &entry, sizeof entry, &count)) {
            if (std::string(entry.achName) == name) os2_note_found(path);
            count = 1;
        }
        DosFindClose(hdir);
        ASSERT_EQ(DosChDir("\\", 0), NO_ERROR);
    }

public:
    void replace_with_link(const std::string &relative, const std::string &target)
    {
        ASSERT_EQ(std::rename(tree.host(relative).c_str(), tree.host(relative + ".old").c_str()), 0);
        tree.link(tree.host(target), relative);
    }
};

struct Change {
    const char *what;
    const char *dir, *name; // where the listed file is
    std::function<void(Found &, TempTree &)> make;
    USHORT check;         // os2_check_found afterwards
    const char *survivor; // a file ERASE must leave
};

std::ostream &operator<<(std::ostream &out, const Change &c) { return out << c.what; }

const Change CHANGES[] = {
    {"nothing changed", "\\f\\d", "x.txt", [](Found &, TempTree &) {}, NO_ERROR, "outside/d/x.txt"},
    {"the listed file gone, its case twin stays", "\\f", "Case.txt",
     [](Found &, TempTree &t) { ASSERT_EQ(unlink(t.host("c/f/Case.txt").c_str()), 0); }, ERROR_NOT_THE_FOUND_FILE,
     "c/f/case.txt"},
    {"its directory now a link out of the drive", "\\f\\d", "x.txt",
     [](Found &f, TempTree &) { f.replace_with_link("c/f/d", "outside/d"); }, ERROR_NOT_THE_FOUND_FILE,
     "outside/d/x.txt"},
    {"another file put in its place", "\\f\\d", "x.txt",
     [](Found &, TempTree &t) {
         ASSERT_EQ(unlink(t.host("c/f/d/x.txt").c_str()), 0);
         t.file("c/f/d/x.txt", "new");
     },
     ERROR_NOT_THE_FOUND_FILE, "c/f/d/x.txt"},
    {"the file now a link to another", "\\f\\d", "x.txt",
     [](Found &f, TempTree &) { f.replace_with_link("c/f/d/x.txt", "outside/d/x.txt"); }, ERROR_NOT_THE_FOUND_FILE,
     "outside/d/x.txt"},
    {"the file gone", "\\f\\d", "x.txt",
     [](Found &, TempTree &t) { ASSERT_EQ(unlink(t.host("c/f/d/x.txt").c_str()), 0); }, ERROR_NOT_THE_FOUND_FILE,
     "outside/d/x.txt"},
    {"its directory gone", "\\f\\d", "x.txt",
     [](Found &, TempTree &t) { ASSERT_EQ(std::rename(t.host("c/f/d").c_str(), t.host("outside/moved").c_str()), 0); },
     ERROR_NOT_THE_FOUND_FILE, "outside/moved/x.txt"},
};

class ChangedAfterTheSearch : public Found, public testing::WithParamInterface<Change> {};

TEST_P(ChangedAfterTheSearch, TheListedPathReachesTheListedFileOrNothing)
{
    const Change &c = GetParam();
    const std::string path = std::string("C:") + c.dir + "\\" + c.name;
    list_and_note(c.dir, c.name, path.c_str());
    c.make(*this, tree);
    EXPECT_EQ(os2_check_found(path.c_str()), c.check);

    // What starts, commands and drops convert, and what ERASE removes.
    std::string host;
    EXPECT_EQ(os2_host_path(path.c_str(), host), c.check);
    EXPECT_EQ(crt::system(("ERASE \"" + path + "\"").c_str()) == 0, c.check == NO_ERROR);
    struct stat st;
    if (c.check == NO_ERROR) {
        EXPECT_NE(lstat(tree.host("c/f/d/x.txt").c_str(), &st), 0) << "the listed file stays";
    }
    EXPECT_EQ(lstat(tree.host(c.survivor).c_str(), &st), 0) << c.survivor << " was removed";
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedAfterTheSearch, testing::ValuesIn(CHANGES));

TEST_F(Found, ATypedPathKeepsItsCaseBlindLookUp)
{
    list_and_note("\\f", "Case.txt", "C:\\f\\Case.txt");
    ASSERT_EQ(unlink(tree.host("c/f/Case.txt").c_str()), 0);
    std::string host;
    EXPECT_EQ(os2_host_path("C:\\F\\CASE.TXT", host), NO_ERROR);
    EXPECT_EQ(host, tree.host("c/f/case.txt"));
}

TEST_F(Found, TheListIsForgottenWhenItIsEmptied)
{
    list_and_note("\\f", "Case.txt", "C:\\f\\Case.txt");
    ASSERT_EQ(unlink(tree.host("c/f/Case.txt").c_str()), 0);
    os2_forget_found();
    EXPECT_EQ(os2_check_found("C:\\f\\Case.txt"), NO_ERROR);
}

// The walk: its search hands out a directory or a file, which another
// process then swaps before the walk enters or reads it.
class SwappedDuringWalk : public Found {
protected:
    // Hands out `name` from a search of the current directory, swaps it,
    // then runs `reach` while the search is still open.
    void hand_out_then(USHORT mask, const char *name, const std::function<void()> &swap,
                       const std::function<void()> &reach)
    {
        HDIR hdir = HDIR_CREATE;
        FILEFINDBUF entry;
        USHORT count = 1;
        bool seen = false;
        for (USHORT rc = DosFindFirst("*.*", &hdir, mask, &entry, sizeof entry, &count, 0); rc == NO_ERROR && !seen;
             rc = DosFindNext(hdir, &entry, sizeof entry, &count)) {
            if (std::string(entry.achName) == name) {
                seen = true;
                swap();
                reach();
            }
            count = 1;
        }
        DosFindClose(hdir);
        EXPECT_TRUE(seen) << name << " was not handed out";
    }
};

struct Swap {
    const char *what;
    std::function<void(Found &, TempTree &)> make;
};

std::ostream &operator<<(std::ostream &out, const Swap &s) { return out << s.what; }

const Swap DIRECTORY_SWAPS[] = {
    {"a link out of the drive", [](Found &f, TempTree &) { f.replace_with_link("c/f/d", "outside"); }},
    {"another directory",
     [](Found &, TempTree &t) {
         ASSERT_EQ(std::rename(t.host("c/f/d").c_str(), t.host("c/f/d.old").c_str()), 0);
         ASSERT_EQ(std::rename(t.host("outside").c_str(), t.host("c/f/d").c_str()), 0);
     }},
};

class DirectorySwapped : public SwappedDuringWalk, public testing::WithParamInterface<Swap> {};

TEST_P(DirectorySwapped, IsPassedOverAsOneThatCannotBeEntered)
{
    ASSERT_EQ(DosChDir("\\f", 0), NO_ERROR);
    hand_out_then(
        MASK_DIRECTORIES, "d", [&] { GetParam().make(*this, tree); },
        [&] {
            EXPECT_EQ(DosChDir("d", 0), ERROR_PATH_NOT_FOUND);
            EXPECT_EQ(cur_dir(), "f");
        });
}

INSTANTIATE_TEST_SUITE_P(Swaps, DirectorySwapped, testing::ValuesIn(DIRECTORY_SWAPS));

TEST_F(SwappedDuringWalk, TheWayBackIsTheDirectoryListed)
{
    ASSERT_EQ(DosChDir("\\f", 0), NO_ERROR);
    struct stat listed;
    ASSERT_EQ(stat(tree.host("c/f").c_str(), &listed), 0);
    hand_out_then(
        MASK_DIRECTORIES, "d", [] {},
        [&] {
            ASSERT_EQ(DosChDir("d", 0), NO_ERROR);
            replace_with_link("c/f", "outside");
            ASSERT_EQ(DosChDir("..", 0), NO_ERROR);
            struct stat here;
            ASSERT_EQ(stat(".", &here), 0);
            EXPECT_EQ(here.st_ino, listed.st_ino);
            EXPECT_EQ(here.st_dev, listed.st_dev);
        });
}

TEST_F(SwappedDuringWalk, AFileIsReadOnlyAsTheOneListed)
{
    ASSERT_EQ(DosChDir("\\f\\d", 0), NO_ERROR);
    hand_out_then(
        MASK_FILES, "x.txt", [&] { replace_with_link("c/f/d/x.txt", "outside/SECRET.txt"); },
        [] {
            FILE *read = crt::fopen("C:\\f\\d\\x.txt", "rb");
            EXPECT_EQ(read, nullptr) << "the link's target was opened";
            if (read != nullptr) std::fclose(read);
        });
}

// The names are read at the first find, each entry described as it is
// handed out: a name read as a file that is a link by then is passed over.
TEST_F(SwappedDuringWalk, AFileThatBecameALinkSinceItsNameWasReadIsPassedOver)
{
    tree.file("c/f/d/y.txt", "listed");
    ASSERT_EQ(DosChDir("\\f\\d", 0), NO_ERROR);
    std::vector<std::string> names;
    HDIR hdir = HDIR_CREATE;
    FILEFINDBUF entry;
    USHORT count = 1;
    for (USHORT rc = DosFindFirst("*.*", &hdir, MASK_FILES, &entry, sizeof entry, &count, 0); rc == NO_ERROR;
         rc = DosFindNext(hdir, &entry, sizeof entry, &count)) {
        names.emplace_back(entry.achName);
        if (names.size() == 1) replace_with_link("c/f/d/y.txt", "outside/SECRET.txt");
        count = 1;
    }
    DosFindClose(hdir);
    EXPECT_EQ(names, std::vector<std::string>{"x.txt"});
}

TEST_F(Found, ADriveIsReturnedToAsTheDirectoryEntered)
{
    map_drives("C=@/c;D=@/outside");
    ASSERT_EQ(DosChDir("\\f\\d", 0), NO_ERROR);
    struct stat entered;
    ASSERT_EQ(stat(".", &entered), 0);
    ASSERT_EQ(DosSelectDisk(4), NO_ERROR);
    replace_with_link("c/f/d", "outside/d");
    ASSERT_EQ(DosSelectDisk(3), NO_ERROR);
    struct stat here;
    ASSERT_EQ(stat(".", &here), 0);
    EXPECT_EQ(here.st_ino, entered.st_ino);
    EXPECT_EQ(here.st_dev, entered.st_dev);
}

} // namespace
