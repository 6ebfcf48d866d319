// The walk's hit lines and what it lists or leaves out on a real tree.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine.h"
#include "fixture.h"
#include "ids.h"
#include "state.h"
#include "unprivileged.h"

namespace {

class Walk : public testing::Test {
protected:
    void SetUp() override
    {
        map_drives("C=" + tree.root(), tree.root());
        take_messages();
    }

    std::vector<std::string> search(const char *location)
    {
        seek(location, window.hwnd(), IDD_LIST);
        return window.lines();
    }

    TempTree tree;
    SearchWindow window;
};

using Lines = std::vector<std::string>;

TEST_F(Walk, BuildsHitLinesInFixedColumns)
{
    dated_file(tree, "X.TXT", std::string(1234, 'x'), 1990, 1, 23, 14, 5, 38);
    dated_file(tree, "sub/empty.txt", "", 1999, 12, 31, 23, 59, 58);
    sized_file(tree, "big.txt", 1000000000);
    sized_file(tree, "huge.txt", 12884901888LL);
    dated_file(tree, "old.txt", "", 1975, 5, 5, 5, 5, 5);
    dated_file(tree, "new.txt", "", 2026, 12, 22, 11, 30, 0);
    EXPECT_EQ(search("c:*.txt"), (Lines{
                                     "99/12/31  23:59:58  0         C:\\sub\\empty.txt",
                                     "90/01/23  14:05:38  1234      C:\\X.TXT",
                                     "80/01/01  00:00:00  0         C:\\old.txt",
                                     "26/12/22  11:30:00  0         C:\\new.txt",
                                     "01/02/03  04:05:06  12884901888C:\\huge.txt",
                                     "01/02/03  04:05:06  1000000000C:\\big.txt",
                                 }));
}

TEST_F(Walk, HoldsLongPathsWhole)
{
    std::string dir(100, 'd');
    std::string name(150, 'n');
    tree.file(dir + "/" + dir + "/" + name + ".txt");
    Lines lines = search("c:*.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(path_of(lines[0]), "C:\\" + dir + "\\" + dir + "\\" + name + ".txt");
}

TEST_F(Walk, MatchesComplexPatternsWithoutRegardToCase)
{
    tree.file("ba.txt");
    tree.file("bb.txt");
    tree.file("sub/AA.TXT");
    Lines lines = search("c:*a.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(path_of(lines[0]), "C:\\sub\\AA.TXT");
    EXPECT_EQ(path_of(lines[1]), "C:\\ba.txt");
}

TEST_F(Walk, ListsLinkedFilesAndNeverFollowsLinkedDirectories)
{
    tree.file("real.txt");
    tree.link("real.txt", "alias.txt");
    tree.link("gone.txt", "broken.txt");
    tree.dir("sub");
    tree.link("..", "sub/loop");
    tree.fifo("pipe.txt");
    strcpy(searchfor, "X");
    BMinit(searchfor, skiptable);
    tree.file("real.txt", "X");
    Lines lines = search("c:*.txt");
    searchfor[0] = '\0';
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(path_of(lines[0]), "C:\\real.txt");
    EXPECT_EQ(path_of(lines[1]), "C:\\alias.txt");
    EXPECT_TRUE(take_messages().empty());
}

// CI runs as root, who can list every directory: the walk is then run by an
// ordinary user in a child process, so the refusal holds there too.
TEST_F(Walk, ReportsADirectoryItCannotEnterAndGoesOn)
{
    tree.file("a/one.txt");
    tree.file("locked/two.txt");
    tree.file("z/three.txt");
    std::filesystem::permissions(tree.host("locked"), std::filesystem::perms::none);

    EXPECT_EQ(run_unprivileged([this] {
                  map_drives("C=" + tree.root(), tree.root());
                  take_messages();
                  Lines lines = search("c:*.txt");
                  return lines.size() == 2 && path_of(lines[0]) == "C:\\z\\three.txt" &&
                         path_of(lines[1]) == "C:\\a\\one.txt" &&
                         take_messages() == std::vector<std::string>{"locked ..err accessing d:dir"};
              }),
              0)
        << "1: wrong lines or messages, 2: could not drop privileges";
}

} // namespace
