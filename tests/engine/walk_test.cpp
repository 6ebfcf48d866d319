// The walk's hit lines and what it lists or leaves out on a real tree.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine.h"
#include "engine_fixture.h"
#include "ids.h"
#include "state.h"
#include "deepchain.h"
#include "unprivileged.h"

namespace {

class Walk : public testing::Test {
protected:
    void SetUp() override
    {
        map_drives("C=" + tree.root(), tree.root());
        take_messages();
    }
    void TearDown() override { reset_state(); }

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
    prepare_search_text();
    tree.file("real.txt", "X");
    Lines lines = search("c:*.txt");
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
                         take_messages() == std::vector<std::string>{"C:\\locked ..err accessing d:dir"};
              }),
              0)
        << "1: wrong lines or messages, 2: could not drop privileges";
}

// Names a drive path cannot carry: the walk once parsed "a\\b" as a path
// (listing a/b twice and missing a\\b's own file), recursed into "\\" until
// the stack overflowed, and put line ends from names into list lines.
struct HostileTree {
    const char *name;
    std::vector<std::string> files; // host paths below the root, "/" between directories
    Lines paths;                    // the paths listed, in the list's order
};

class HostileNames : public Walk, public testing::WithParamInterface<HostileTree> {};

TEST_P(HostileNames, EveryFileIsListedOnceOnOneLineUnderItsShownName)
{
    const HostileTree &c = GetParam();
    for (const std::string &file : c.files)
        tree.file(file, "NEEDLE");
    strcpy(searchfor, "NEEDLE");
    prepare_search_text();
    Lines lines = search("c:*.*");
    Lines paths;
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find_first_of("\n\r\t"), std::string::npos) << line;
        paths.push_back(path_of(line));
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, c.paths);
    EXPECT_TRUE(take_messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Walk, HostileNames,
    testing::Values(
        HostileTree{"BackslashDirectoryBesideItsLookalikePath",
                    {"a\\b/in-backslash.txt", "a/b/in-nested.txt"},
                    {"C:\\a?b\\in-backslash.txt", "C:\\a\\b\\in-nested.txt"}},
        HostileTree{"DirectoryNamedBackslash", {"\\/x.txt", "y.txt"}, {"C:\\?\\x.txt", "C:\\y.txt"}},
        HostileTree{"DirectoryNamedLikeAParentStep", {"x\\../x.txt", "x/y.txt"}, {"C:\\x?..\\x.txt", "C:\\x\\y.txt"}},
        HostileTree{
            "FileWithABackslashBesideTheFileItSeemsToName", {"k\\m.txt", "k/m.txt"}, {"C:\\k?m.txt", "C:\\k\\m.txt"}},
        HostileTree{"ControlBytesInNames",
                    {"line\nend.txt", "car\rriage.txt", "t\tab/x.txt"},
                    {"C:\\car?riage.txt", "C:\\line?end.txt", "C:\\t?ab\\x.txt"}},
        // Two entries that show alike are both read: the walk reads exactly
        // the entry it found.
        HostileTree{"TwoNamesThatShowAlike", {"a\tb.txt", "a\nb.txt"}, {"C:\\a?b.txt", "C:\\a?b.txt"}}),
    [](const testing::TestParamInfo<HostileTree> &info) { return std::string(info.param.name); });

// Below the host's path limit (PATH_MAX) every file is listed whole and its
// text is searched, as anywhere else.
TEST_F(Walk, ListsAndReadsFilesDeeperThanTheHostPathLimit)
{
    const std::vector<std::string> dirs = DeepChain::long_names();
    const std::string drivePath = DeepChain::drive_path("C:", dirs);
    ASSERT_GT(drivePath.size(), static_cast<size_t>(PATH_MAX));
    DeepChain chain(tree.root(), dirs);
    ASSERT_TRUE(chain.file("deep.txt", "NEEDLE"));

    strcpy(searchfor, "NEEDLE");
    prepare_search_text();
    Lines lines = search("c:deep.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(path_of(lines[0]), drivePath + "\\deep.txt");
    EXPECT_TRUE(take_messages().empty());
}

// A directory mounted again inside itself was walked twice, and would be
// walked without end were the mount deeper.
TEST_F(Walk, NeverEntersADirectoryAlreadyOnItsPath)
{
    tree.file("top/one.txt");
    tree.dir("top/sub/again");
    const int status = run_in_child([this] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(tree.host("top").c_str(), tree.host("top/sub/again").c_str(), nullptr, MS_BIND, nullptr) != 0)
            return 2;
        map_drives("C=" + tree.root(), tree.root());
        return search("c:*.txt").size() == 1 ? 0 : 1;
    });
    ASSERT_NE(status, -1);
    if (status == 2) GTEST_SKIP() << "no right to make a mount namespace here";
    EXPECT_EQ(status, 0) << "the directory was walked again below itself";
}

} // namespace
