// The text search read ahead on worker threads lists exactly what the search
// on the window thread alone lists: the same lines in the same order, the
// same status, on trees that reach the block edges, the full list and the
// options' every combination. The real program runs each script with
// FOSSIK_WORKERS=0 and with workers.

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr size_t BLOCK = 0x7C00;

struct TreeCase {
    const char *name;
    void (*make)(const TempTree &tree);
    const char *location;
    const char *text;
    const char *script; // the options clicked, and the searches
};

std::ostream &operator<<(std::ostream &out, const TreeCase &c) { return out << c.name; }

// Files in ten folders, the text in some of them in mixed case and in
// different places, some holding it twice, some not at all.
void many_small_files(const TempTree &tree)
{
    for (int d = 0; d < 10; ++d) {
        for (int f = 0; f < 40; ++f) {
            std::string body = "line " + std::to_string(f) + "\n";
            if (f % 3 == 0) body += "a NeEdLe here\n";
            if (f % 7 == 0) body += "needle and NEEDLE\n";
            if (f % 5 == 0) body = std::string(static_cast<size_t>(f) * 997, 'x') + body;
            tree.file("home/f/d" + std::to_string(d) + "/file" + std::to_string(f) + ".txt", body);
        }
    }
}

// The text across a block edge, at a file's last byte, right after a block,
// overlapping itself, and in a file of many blocks.
void block_edges(const TempTree &tree)
{
    tree.file("home/f/across.txt", std::string(BLOCK - 3, '.') + "needle" + std::string(10, '.'));
    tree.file("home/f/end.txt", std::string(2 * BLOCK - 6, '.') + "needle");
    tree.file("home/f/after.txt", std::string(BLOCK, '.') + "needle");
    tree.file("home/f/overlap.txt", "aaaaaaaaaa");
    std::string many;
    for (int k = 0; k < 40; ++k)
        many += std::string(BLOCK / 3, '-') + "needle";
    tree.file("home/f/many.txt", many);
}

// More found-text lines than the list holds: the search stops at the file
// that fills it.
void fills_the_list(const TempTree &tree)
{
    std::string full;
    for (int k = 0; k < 20000; ++k)
        full += "needle\n";
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        tree.file(std::string("home/f/") + name, full);
}

// Names a parser would read another way, the text in each, beside decoys
// that a wrong look-up would read instead (they hold it twice).
void hostile_names(const TempTree &tree)
{
    for (const char *name : {"*", "q?", "it's", "q\"uote", "back\\slash", "new\nline", "$(touch canary)", "sp ace"}) {
        tree.file(std::string("home/f/") + name, "a needle\n");
        tree.file(std::string("home/f/decoy ") + std::to_string(std::string(name).size()), "needle needle\n");
    }
}

// Entries that are no files of the search, or files it cannot read: links
// to a file, to nothing and to a folder, a FIFO, a file nobody may read, a
// read-only one and a hidden one, each holding the text where it can.
void odd_entries(const TempTree &tree)
{
    tree.file("home/f/plain.txt", "a needle\n");
    tree.file("home/f/.hidden", "a needle\n");
    tree.file("home/f/locked.txt", "a needle\n");
    chmod(tree.host("home/f/locked.txt").c_str(), 0);
    tree.file("home/f/kept.txt", "a needle\n");
    chmod(tree.host("home/f/kept.txt").c_str(), 0444);
    tree.dir("home/f/folder");
    tree.file("home/f/folder/inner.txt", "a needle\n");
    tree.link("plain.txt", "home/f/to-file");
    tree.link("gone", "home/f/to-nothing");
    tree.link("folder", "home/f/to-folder");
    tree.fifo("home/f/pipe");
}

const TreeCase CASES[] = {
    {"OddEntries", odd_entries, "C:\\f\\*", "needle", "click 211\nclick 1\n"},
    {"HostileNames", hostile_names, "C:\\f\\*", "needle", "click 211\nclick 1\n"},
    {"SmallFilesIgnoringCase", many_small_files, "C:\\f\\*.txt", "needle", "click 1\n"},
    {"SmallFilesInCase", many_small_files, "C:\\f\\*.txt", "NeEdLe", "click 212\nclick 1\n"},
    {"SmallFilesWithFoundText", many_small_files, "C:\\f\\*.txt", "needle", "click 211\nclick 1\n"},
    {"SmallFilesWithFoundTextInCase", many_small_files, "C:\\f\\*.txt", "needle", "click 211\nclick 212\nclick 1\n"},
    {"PieceByPiecePattern", many_small_files, "C:\\f\\*1*.TXT", "needle", "click 211\nclick 1\n"},
    {"BlockEdges", block_edges, "C:\\f\\*", "needle", "click 211\nclick 1\n"},
    {"BlockEdgesFirstOnly", block_edges, "C:\\f\\*", "needle", "click 1\n"},
    {"OverlappingText", block_edges, "C:\\f\\*", "aaa", "click 211\nclick 1\n"},
    {"TheListFull", fills_the_list, "C:\\f\\*", "needle", "click 211\nclick 1\n"},
    {"NoClearAddsASecondSearch", many_small_files, "C:\\f\\d1\\*", "needle", "click 211\nclick 1\nclick 4\n"},
};

class ReadAhead : public testing::TestWithParam<TreeCase> {
protected:
    Lines run_with(const char *workers)
    {
        const TreeCase &c = GetParam();
        const std::string script =
            "type 100 " + std::string(c.location) + "\ntype 101 " + c.text + "\n" + c.script + "dump\n";
        const Outcome r = run_program(tree, {}, script, {{"FOSSIK_WORKERS=" + std::string(workers)}, 60s});
        EXPECT_EQ(r.status, 0);
        return r.dump();
    }

    TempTree tree;
};

TEST_P(ReadAhead, ListsWhatOneThreadLists)
{
    GetParam().make(tree);
    tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\nQUIET\n");
    const Lines alone = run_with("0");
    ASSERT_FALSE(list_lines(alone).empty());
    EXPECT_EQ(run_with("4"), alone);
    EXPECT_EQ(run_with("2"), alone);
}

INSTANTIATE_TEST_SUITE_P(Trees, ReadAhead, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.name); });

} // namespace
