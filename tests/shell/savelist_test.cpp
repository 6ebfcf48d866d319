// SaveList: the list as CR LF lines in the save file, replaced every time,
// and the messages for a save that worked and one that did not. What stands
// at the save file's names in the real program: tests/e2e/hostile_save_test.

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "ids.h"
#include "savelist.h"
#include "state.h"
#include "unprivileged.h"

namespace {

class Save : public testing::Test {
protected:
    void SetUp() override
    {
        map_drives("C=" + tree.root(), tree.root());
        take_messages();
    }

    void add(const std::string &line)
    {
        WinSendDlgItemMsg(window.hwnd(), IDD_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                          MPFROMP(line.c_str()));
    }

    TempTree tree;
    SearchWindow window;
};

TEST_F(Save, WritesEveryLineWholeWithCrLf)
{
    const std::string path(200, 'p');
    add("90/01/23  14:05:38  1234      C:\\X.TXT");
    add("-------> found\rtext");
    add("90/01/23  14:05:38  0         C:\\" + path);
    SaveList(window.hwnd());
    EXPECT_EQ(tree.read("FOSSAVE.FIL"),
              "90/01/23  14:05:38  1234      C:\\X.TXT\r\n-------> found\rtext\r\n90/01/23  14:05:38  0         C:\\" +
                  path + "\r\n");
    EXPECT_EQ(take_messages(), std::vector<std::string>{"3 list items copied to C:\\FOSSAVE.FIL"});
    EXPECT_EQ(std::string(ItemText), "90/01/23  14:05:38  0         C:\\" + path);
}

TEST_F(Save, ReplacesTheFileAndSavesAnEmptyList)
{
    tree.file("FOSSAVE.FIL", "an older, longer list\r\n");
    SaveList(window.hwnd());
    EXPECT_EQ(tree.read("FOSSAVE.FIL"), "");
    EXPECT_EQ(take_messages(), std::vector<std::string>{"0 list items copied to C:\\FOSSAVE.FIL"});
    EXPECT_FALSE(std::filesystem::exists(tree.host("FOSSAVE.FIL.NEW")));
}

TEST_F(Save, SaysSoWhenTheFileCannotBeOpened)
{
    tree.dir("FOSSAVE.FIL");
    add("a line");
    SaveList(window.hwnd());
    EXPECT_EQ(take_messages(), std::vector<std::string>{"Unable to open C:\\FOSSAVE.FIL"});
    EXPECT_TRUE(std::filesystem::is_directory(tree.host("FOSSAVE.FIL")));
}

// A file size limit stands in for a full disk.
TEST_F(Save, AFailedWriteLeavesTheOldListAndSaysSo)
{
    tree.file("FOSSAVE.FIL", "the old list\r\n");
    for (int k = 0; k < 100; ++k)
        add("90/01/23  14:05:38  1234      C:\\A LINE THAT TAKES ROOM.TXT");
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        SaveList(window.hwnd());
        _exit(take_messages() ==
                      std::vector<std::string>{"Unable to write C:\\FOSSAVE.FIL; the saved list is unchanged"}
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(tree.read("FOSSAVE.FIL"), "the old list\r\n");
    EXPECT_FALSE(std::filesystem::exists(tree.host("FOSSAVE.FIL.NEW")));
}

// A line feed of found text was written as a line end of its own, so the
// file held more lines than the list.
TEST_F(Save, EachListLineIsOneLineOfTheFileWhateverBytesItHolds)
{
    add("-------> one\ntwo");
    add("-------> ends in a CR\r");
    add("90/01/23  14:05:38  1         C:\\a \"quoted\" name.txt");
    SaveList(window.hwnd());
    EXPECT_EQ(tree.read("FOSSAVE.FIL"), "-------> one\ntwo\r\n-------> ends in a CR\r\r\n"
                                        "90/01/23  14:05:38  1         C:\\a \"quoted\" name.txt\r\n");
    EXPECT_EQ(take_messages(), std::vector<std::string>{"3 list items copied to C:\\FOSSAVE.FIL"});
}

// The rename that replaces the save file passed over one the user may not
// write.
TEST_F(Save, LeavesASaveFileTheUserMayNotWrite)
{
    ASSERT_EQ(chmod(tree.root().c_str(), 0777), 0);
    tree.file("FOSSAVE.FIL", "the old list\r\n");
    ASSERT_EQ(chmod(tree.host("FOSSAVE.FIL").c_str(), 0444), 0);
    add("a line");
    const int result = run_unprivileged([&] {
        SaveList(window.hwnd());
        return take_messages() == std::vector<std::string>{"Unable to open C:\\FOSSAVE.FIL"};
    });
    if (result == 2) GTEST_SKIP() << "no user without privileges to run as";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(tree.read("FOSSAVE.FIL"), "the old list\r\n");
    EXPECT_FALSE(std::filesystem::exists(tree.host("FOSSAVE.FIL.NEW")));
}

// A new file that could not be made was told as a save file that could not
// be opened, naming neither the file that failed nor why. A small file
// system with room for one file stands in for a full disk.
TEST_F(Save, ANewFileThatCannotBeMadeIsNamedWithTheReason)
{
    tree.dir("disk");
    const std::string disk = tree.host("disk");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("fossik", disk.c_str(), "tmpfs", 0, "size=64k,nr_inodes=2") != 0)
            _exit(2);
        tree.file("disk/FOSSAVE.FIL", "the old list\r\n");
        map_drives("C=" + disk, disk);
        add("a line");
        SaveList(window.hwnd());
        const bool told =
            take_messages() == std::vector<std::string>{"Unable to create C:\\FOSSAVE.FIL.NEW: the disk is full"};
        _exit(told && tree.read("disk/FOSSAVE.FIL") == "the old list\r\n" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no right to mount a file system here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
