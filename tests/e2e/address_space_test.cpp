// The real program held to a small address space (RLIMIT_AS). A folder of
// 200,000 names once ended it with an uncaught std::bad_alloc (status 134):
// now that folder is reported as one the walk cannot read, and the search
// goes on with the others and ends as ever.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Room for the program to start and search a few small folders, far from
// room to read NAMES names; its start takes about half of it.
constexpr unsigned long long LIMIT = 30ULL << 20;
constexpr int NAMES = 200'000;

// Empty files made by the descriptor of their folder, without a path
// resolved for each: 200,000 take a few seconds.
bool empty_files(const std::string &dir, int count)
{
    const int at = open(dir.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (at < 0) return false;
    bool ok = true;
    char name[32];
    for (int k = 0; ok && k < count; ++k) {
        std::snprintf(name, sizeof name, "f%06d.dat", k);
        const int fd = openat(at, name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ok = fd >= 0 && close(fd) == 0;
    }
    close(at);
    return ok;
}

std::string status_of(const Lines &dump)
{
    for (const std::string &line : dump)
        if (line.rfind("  60 static \"", 0) == 0) return line.substr(13, line.size() - 14);
    return "<no status line>";
}

std::string joined(const Lines &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

class TightAddressSpace : public testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit";
#endif
        tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\n");
    }
    TempTree tree;
};

TEST_F(TightAddressSpace, AFolderTooLargeToReadIsReportedAndTheOthersAreSearched)
{
    tree.file("home/a/one.txt", "one");
    tree.file("home/z/two.txt", "two");
    tree.dir("home/big");
    ASSERT_TRUE(empty_files(tree.host("home/big"), NAMES));

    RunOptions options{{}, 60s};
    options.address_space = LIMIT;
    const Outcome run = run_program(tree, {}, "type 100 c:*.txt\nkey Enter\ndump\n", options);

    ASSERT_EQ(run.status, 0) << joined(run.errors);
    EXPECT_EQ(run.starting("msgbox"), Lines{"msgbox \"FOSSIK Notice\" \"C:\\big ..err accessing d:dir\""});
    const Lines dump = run.dump();
    EXPECT_EQ(status_of(dump).rfind("Search Complete... 2 ", 0), 0u) << status_of(dump);
    const Lines lines = list_lines(dump);
    ASSERT_EQ(lines.size(), 2u) << joined(lines);
    EXPECT_NE(lines[0].find("C:\\z\\two.txt"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("C:\\a\\one.txt"), std::string::npos) << lines[1];
}

// Hit lines of about a thousand characters: the list cannot hold 20,000 of
// them in the room left, and an insert it cannot store ends the search as a
// full list does, with the lines it took.
TEST_F(TightAddressSpace, AListThatCannotStoreALineEndsTheSearchAsAFullListDoes)
{
    std::string dir = "home";
    for (char c : {'a', 'b', 'c', 'd'})
        dir += "/" + std::string(240, c);
    tree.dir(dir);
    constexpr int FILES = 20'000;
    ASSERT_TRUE(empty_files(tree.host(dir), FILES));

    RunOptions options{{}, 60s};
    options.address_space = LIMIT;
    const Outcome run = run_program(tree, {}, "type 100 c:*.dat\nkey Enter\ndump\n", options);

    ASSERT_EQ(run.status, 0) << joined(run.errors);
    EXPECT_EQ(run.starting("msgbox"), Lines{});
    const Lines dump = run.dump();
    const Lines lines = list_lines(dump);
    ASSERT_GT(lines.size(), 0u);
    ASSERT_LT(lines.size(), static_cast<size_t>(FILES)) << "the limit left room for every line";
    EXPECT_EQ(status_of(dump).rfind("Search aborted; PM listbox capacity exceeded. " + std::to_string(lines.size()) +
                                        " file(s) found.",
                                    0),
              0u)
        << status_of(dump);
}

} // namespace
