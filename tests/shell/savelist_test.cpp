// SaveList: the list as CR LF lines in the save file, replaced every time,
// and the messages for a save that worked and one that did not.

#include <sys/resource.h>
#include <sys/wait.h>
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

} // namespace
