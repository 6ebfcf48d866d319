// Files and locations that once held the program up, in the real program: a
// sparse file of 20 GB kept the window blank and deaf to Cancel for half a
// minute, one of 8 TiB hung it for ever, and a blank before the drive was
// taken for a drive ("Error accessing drive  : ").

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr long long TIB = 1LL << 40;
constexpr long long EIGHT_TIB = 8 * TIB;
constexpr long long TWENTY_GB = 20'000'000'000LL;
constexpr long long BLOCK = 31744;

// Well below the default, so that a hang fails fast.
const RunOptions SHORT_RUN{{}, 10s};

struct Piece {
    long long at;
    std::string bytes;
};

// A file of the size given, holding the pieces and holes elsewhere; false
// when the file system cannot hold a file that large.
bool sparse_file(const TempTree &tree, const std::string &relative, long long size, const std::vector<Piece> &pieces)
{
    tree.file(relative);
    const int fd = open(tree.host(relative).c_str(), O_WRONLY);
    bool ok = fd >= 0 && ftruncate(fd, size) == 0;
    for (const Piece &piece : pieces)
        ok = ok &&
             pwrite(fd, piece.bytes.data(), piece.bytes.size(), piece.at) == static_cast<ssize_t>(piece.bytes.size());
    if (fd >= 0) close(fd);
    return ok;
}

std::string status_of(const Lines &dump)
{
    for (const std::string &line : dump)
        if (line.rfind("  60 static \"", 0) == 0) return line.substr(13, line.size() - 14);
    return "<no status line>";
}

std::string found_line(const std::string &context)
{
    std::string line = "-------> " + context;
    line.resize(80, ' ');
    return line;
}

class HostileSearch : public testing::Test {
protected:
    void SetUp() override { tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\n"); }
    TempTree tree;
};

struct LongFileCase {
    const char *name;
    long long size;
    long long text_at; // where "needle found" stands, -1 for nowhere
};

void PrintTo(const LongFileCase &c, std::ostream *os) { *os << c.name; }

class LongSparseFile : public HostileSearch, public testing::WithParamInterface<LongFileCase> {};

// Holes hold no text: the search passes over them, finds what stands after
// one, and goes on to the next file.
TEST_P(LongSparseFile, IsSearchedToItsEndAtOnce)
{
    const LongFileCase &c = GetParam();
    tree.file("home/s/a.txt", "a needle");
    tree.file("home/s/z.txt", "z needle");
    std::vector<Piece> pieces = {{0, "head"}};
    if (c.text_at >= 0) pieces.push_back({c.text_at, "needle found"});
    if (!sparse_file(tree, "home/s/big.bin", c.size, pieces)) GTEST_SKIP() << "no file that large here";

    Outcome r = run_program(tree, {}, "click 211\ntype 100 C:\\s\\*.*\ntype 101 needle\nkey Enter\ndump\n", SHORT_RUN);
    ASSERT_EQ(r.status, 0) << "the search did not end";
    const Lines dump = r.dump();
    const Lines list = list_lines(dump);
    const bool found = c.text_at >= 0;
    ASSERT_EQ(list.size(), found ? 6u : 4u) << testing::PrintToString(dump);
    EXPECT_EQ(list[0], found_line("a needle"));
    EXPECT_TRUE(list[1].ends_with("C:\\s\\a.txt")) << list[1];
    if (found) {
        // Thirty bytes of the hole before it, shown as blanks.
        EXPECT_EQ(list[2], found_line(std::string(30, ' ') + "needle found"));
        // A size of ten digits or more runs into the path.
        EXPECT_TRUE(list[3].ends_with("  " + std::to_string(c.size) + "C:\\s\\big.bin")) << list[3];
    }
    EXPECT_EQ(list[list.size() - 2], found_line("z needle"));
    EXPECT_TRUE(list.back().ends_with("C:\\s\\z.txt")) << list.back();
    EXPECT_EQ(status_of(dump), "Search Complete... " + std::to_string(found ? 3 : 2) + " file(s) found.            ");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LongSparseFile,
    testing::Values(LongFileCase{"EightTiB", EIGHT_TIB, -1},
                    LongFileCase{"EightTiBTextNearTheEnd", EIGHT_TIB, (EIGHT_TIB / BLOCK - 2) * BLOCK + 1000},
                    LongFileCase{"TwentyGB", TWENTY_GB, -1},
                    LongFileCase{"TwentyGBTextAfterAHole", TWENTY_GB, (TWENTY_GB / BLOCK / 2) * BLOCK + 1000}),
    [](const testing::TestParamInfo<LongFileCase> &info) { return std::string(info.param.name); });

struct StopCase {
    const char *name;
    long long size;
    const char *stop; // the script command that stops the search
    bool ends_program;
};

void PrintTo(const StopCase &c, std::ostream *os) { *os << c.name; }

class StopInsideAFile : public HostileSearch, public testing::WithParamInterface<StopCase> {};

// A text every window of which matches all but its first byte, typed in
// lower case: a run of its last letter is the slowest file to search there
// is, so the program is still inside big.bin when the stop comes.
const std::string SLOW = "b" + std::string(118, 'a');

// The program looks at its input about a dozen times before it enters
// big.bin: the waits use those looks up, and the stop comes about a tenth of
// a second into the file, which takes the best part of a second to search.
std::string stop_script(const std::string &stop, bool ends_program)
{
    std::string script = "type 100 C:\\s\\*.*\ntype 101 " + SLOW + "\nkey Enter\n";
    for (int k = 0; k < 40; ++k)
        script += "now wait\n";
    script += "now dump\nnow " + stop + "\n";
    if (!ends_program) script += "dump\n";
    return script;
}

// A stop during a long file ends the search at once: the file is not
// listed and the files after it are not searched.
TEST_P(StopInsideAFile, EndsTheSearchAtOnce)
{
    const StopCase &c = GetParam();
    tree.file("home/s/a.txt", SLOW);
    tree.file("home/s/z.txt", SLOW);
    // The text after the hole: had the scan gone on, big.bin would be listed.
    if (!sparse_file(tree, "home/s/big.bin", c.size, {{0, std::string(32 << 20, 'A')}, {c.size - 200, SLOW}}))
        GTEST_SKIP() << "no file that large here";

    Outcome r = run_program(tree, {}, stop_script(c.stop, c.ends_program), SHORT_RUN);
    ASSERT_EQ(r.status, 0) << "the program did not end";
    const Lines inside = r.dump(0);
    EXPECT_EQ(status_of(inside), "Searching C:\\s\\big.bin         ") << "the stop did not come inside the file";
    ASSERT_EQ(list_lines(inside).size(), 1u) << testing::PrintToString(inside);
    if (c.ends_program) {
        EXPECT_EQ(r.dump(1), Lines{}) << "the program went on after the close";
        return;
    }
    const Lines after = r.dump(1);
    const Lines list = list_lines(after);
    ASSERT_EQ(list.size(), 1u) << testing::PrintToString(after);
    EXPECT_TRUE(list[0].ends_with("C:\\s\\a.txt")) << list[0];
    EXPECT_EQ(status_of(after), "Search aborted... 1 file(s) found.            ");
}

INSTANTIATE_TEST_SUITE_P(Stops, StopInsideAFile,
                         testing::Values(StopCase{"CancelInEightTiB", EIGHT_TIB, "click 2", false},
                                         StopCase{"EscapeInTwentyGB", TWENTY_GB, "key Escape", false},
                                         StopCase{"CloseInEightTiB", EIGHT_TIB, "close", true}),
                         [](const testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

// Blanks before the drive are passed over, also before a drive list, which
// still names each drive it cannot reach.
TEST_F(HostileSearch, BlanksBeforeTheDriveAreNoDrive)
{
    tree.file("home/s/one.txt", "x");
    Outcome r = run_program(tree, {}, "type 100   qc:\\s\\*.txt\nkey Enter\ndump\n", SHORT_RUN);
    EXPECT_EQ(r.starting("msgbox"), Lines{R"(msgbox "FOSSIK Notice" "Error accessing drive q: ")"});
    const Lines list = list_lines(r.dump());
    ASSERT_EQ(list.size(), 1u) << testing::PrintToString(r.dump());
    EXPECT_TRUE(list[0].ends_with("C:\\s\\one.txt")) << list[0];
}

} // namespace
