// crt_system: ERASE and DEL remove exactly the files named, whatever their
// names hold; other commands reach the shell with drive paths as single
// arguments, and answer their exit status.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "crt.h"
#include "tree.h"

namespace {

// Names that a shell given them unquoted would split, expand or run.
// Sentinels beside them are what a naive expansion would delete instead.
const char *const NASTY_NAMES[] = {
    "a b.txt", "it's.txt", "q\"uote.txt", "x;touch SENT", "$(touch SENT)", "`touch SENT`", "new\nline",
};
const char *const SENTINELS[] = {"a", "b.txt", "new", "line", "x"};

class CrtSystem : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c/dir");
        map_drives("C=@/c", "c");
    }

    void make_nasty_files() const
    {
        for (const char *name : NASTY_NAMES) tree.file(std::string("c/dir/") + name, std::string("in ") + name);
        for (const char *name : SENTINELS) tree.file(std::string("c/dir/") + name, "sentinel");
    }

    // Every file and directory under the tree, relative to it.
    std::set<std::string> everything() const
    {
        std::set<std::string> paths;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(tree.root()))
            paths.insert(std::filesystem::relative(entry.path(), tree.root()).string());
        return paths;
    }
};

TEST_F(CrtSystem, EraseAndDelRemoveExactlyTheNamedFile)
{
    for (const char *verb : {"ERASE", "del"}) {
        for (const char *name : NASTY_NAMES) {
            SCOPED_TRACE(std::string(verb) + " " + name);
            make_nasty_files();
            std::set<std::string> expected = everything();
            expected.erase(std::string("c/dir/") + name);
            const std::string command = std::string(verb) + " \"C:\\dir\\" + name + "\"";
            EXPECT_EQ(system(command.c_str()), 0);
            EXPECT_EQ(everything(), expected);
        }
    }
}

TEST_F(CrtSystem, QuotedDrivePathReachesTheShellAsOneArgument)
{
    make_nasty_files();
    for (const char *name : NASTY_NAMES) {
        SCOPED_TRACE(name);
        std::set<std::string> expected = everything();
        expected.insert("c/dir/out.txt");
        const std::string command = std::string("cat \"C:\\dir\\") + name + "\" > C:\\DIR\\out.txt";
        EXPECT_EQ(system(command.c_str()), 0);
        EXPECT_EQ(tree.read("c/dir/out.txt"), std::string("in ") + name);
        EXPECT_EQ(everything(), expected);
        unlink(tree.host("c/dir/out.txt").c_str());
    }
}

// A drive the host does not know is quoted all the same.
TEST_F(CrtSystem, UnknownDrivePathStaysOneArgument)
{
    EXPECT_EQ(system("echo Q:\\x;touch SENT > C:\\dir\\out.txt"), 0);
    EXPECT_EQ(tree.read("c/dir/out.txt"), "Q:\\x;touch SENT\n");
    EXPECT_FALSE(std::filesystem::exists(tree.host("c/SENT")));
}

TEST_F(CrtSystem, EraseExpandsWildcardsAndAnswersWhetherAllWent)
{
    struct Case {
        const char *command;
        int status;
        std::set<std::string> removed;
    };
    const Case cases[] = {
        {"ERASE C:\\dir\\*.TXT", 0, {"c/dir/a.txt", "c/dir/b.txt"}},
        {"del ?.log", 0, {"c/dir/c.log"}},
        {"ERASE \\dir\\sub\\*", 0, {"c/dir/sub/d.txt"}},
        {"ERASE C:\\dir\\a.txt b.TXT", 0, {"c/dir/a.txt", "c/dir/b.txt"}},
        {"ERASE C:\\dir\\*.none", 1, {}},
        {"ERASE C:\\dir\\a.txt C:\\dir\\missing.txt", 1, {"c/dir/a.txt"}},
        {"ERASE C:\\dir\\sub", 1, {}},
        {"ERASE Q:\\a.txt", 1, {}},
        {"ERASE", 1, {}},
        // Only the whole first word is the internal command.
        {"DELETE C:\\dir\\a.txt 2>/dev/null", 127, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        for (const char *name : {"a.txt", "b.txt", "c.log", "sub/d.txt"}) tree.file(std::string("c/dir/") + name);
        ASSERT_EQ(DosChDir("\\dir", 0), NO_ERROR);
        std::set<std::string> expected = everything();
        for (const std::string &path : c.removed) expected.erase(path);
        EXPECT_EQ(system(c.command), c.status);
        EXPECT_EQ(everything(), expected);
    }
}

TEST_F(CrtSystem, AnswersTheCommandsExitStatus)
{
    struct Case {
        const char *command;
        int status;
    };
    const Case cases[] = {
        {"true", 0}, {"exit 3", 3}, {"false || exit 200", 200}, {"kill -TERM $$", 128 + 15},
        {"no-such-command-here 2>/dev/null", 127}, {"", 0}, {" \t  ", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(system(c.command), c.status);
    }
}

// The command writes to the program's own standard output, after what the
// program wrote before it.
TEST_F(CrtSystem, CommandOutputGoesWhereTheProgramsGoes)
{
    const std::string out = tree.host("stdout.txt");
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    close(file);

    std::printf("before\n");
    const int status = system("echo from the command");
    std::printf("after\n");

    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tree.read("stdout.txt"), "before\nfrom the command\nafter\n");
}

}  // namespace
