// What stands at the save file's names when the real program saves. A link
// at C:\FOSSAVE.FIL.NEW once had the list written into the file it pointed
// to and then took the save file's place; a FIFO there held the program for
// ever. Whatever stands at either name, nothing is written through a link,
// no FIFO is opened, and the save file holds the list, one CR LF line per
// list line, or stays as it was with a message that says so. A save killed
// halfway leaves the old list whole and nothing that stays. All of it on a
// file system with unnamed files and on one without.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "no_unnamed_files.h"
#include "run_program.h"
#include "unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr uid_t NOBODY = 65534;
constexpr char SAVE[] = "home/FOSSAVE.FIL";
constexpr char NEW[] = "home/FOSSAVE.FIL.NEW";
constexpr char OLD_LIST[] = "the old list\r\n";
constexpr char DECOY_TEXT[] = "the decoy, which no save may change\n";
// Searched with its found text shown, so the list holds both kinds of line.
constexpr char SCRIPT[] = "type 100 C:\\list\\*.txt\ntype 101 needle\nclick 211\nclick 1\nclick 5\ndump\n";

enum class Thing { Nothing, File, LinkToDecoy, DanglingLink, Fifo, Directory, ReadOnlyFile, LinkToReadOnlyDecoy };

// The two kinds of file system a save meets: one that makes files with no
// name, and one that does not, where the new file has a name from the start.
enum class Disk { UnnamedFiles, NamedFilesOnly };

void PrintTo(Disk disk, std::ostream *out) { *out << (disk == Disk::UnnamedFiles ? "UnnamedFiles" : "NamedFilesOnly"); }

struct Case {
    const char *name;
    Thing atNew;
    Thing atSave;
    bool saved; // else the save file stays as it was, and the program says it could not open it
};

void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

const Case CASES[] = {
    {"NothingAtEither", Thing::Nothing, Thing::Nothing, true},
    {"AnOldList", Thing::Nothing, Thing::File, true},
    {"ALinkToADecoyAsTheSaveFile", Thing::Nothing, Thing::LinkToDecoy, true},
    {"ADanglingLinkAsTheSaveFile", Thing::Nothing, Thing::DanglingLink, true},
    {"AFifoAsTheSaveFile", Thing::Nothing, Thing::Fifo, true},
    {"ADirectoryAsTheSaveFile", Thing::Nothing, Thing::Directory, false},
    {"AReadOnlySaveFile", Thing::Nothing, Thing::ReadOnlyFile, false},
    {"ALinkToAReadOnlyDecoyAsTheSaveFile", Thing::Nothing, Thing::LinkToReadOnlyDecoy, false},
    // A file of the user's at the new name is what a save that ended
    // halfway left there, and goes.
    {"ALeftoverFileAtTheNewName", Thing::File, Thing::File, true},
    {"ALinkToADecoyAtTheNewName", Thing::LinkToDecoy, Thing::File, true},
    {"ADanglingLinkAtTheNewName", Thing::DanglingLink, Thing::Nothing, true},
    {"AFifoAtTheNewName", Thing::Fifo, Thing::File, true},
    {"ADirectoryAtTheNewName", Thing::Directory, Thing::File, true},
    {"LinksToTheDecoyAtBothNames", Thing::LinkToDecoy, Thing::LinkToDecoy, true},
    {"AReadOnlySaveFileAndALinkAtTheNewName", Thing::LinkToDecoy, Thing::ReadOnlyFile, false},
};

// The real program in a home of its own, with files at the save file's names.
class SaveRun : public testing::Test {
protected:
    void SetUp() override
    {
        tree.dir("bin");
        tree.file("home/FOSSIK.PRO", "\n\nMAXIMIZE\n");
        tree.file("home/list/a \"quoted\" name.txt", "needle\nneedle\n");
        tree.file("home/list/with  two  blanks.txt", "a needle");
        tree.file("home/list/it's \"here\".txt", "needle");
        tree.file("decoy", DECOY_TEXT);
    }
    ~SaveRun() override
    {
        for (int fd : readers)
            close(fd);
    }

    void plant(Thing thing, const std::string &relative)
    {
        switch (thing) {
        case Thing::Nothing:
            break;
        case Thing::File:
            tree.file(relative, OLD_LIST);
            break;
        case Thing::LinkToDecoy:
            tree.link(tree.host("decoy"), relative);
            break;
        case Thing::DanglingLink:
            tree.link(tree.host("gone"), relative);
            break;
        case Thing::Fifo:
            tree.fifo(relative);
            // With a reader there a write-open would not fail but succeed, and
            // leave its mark; a read-open would wait for ever.
            readers.push_back(open(tree.host(relative).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            break;
        case Thing::Directory:
            tree.file(relative + "/inside", "kept");
            break;
        case Thing::ReadOnlyFile:
            tree.file(relative, OLD_LIST);
            chmod(tree.host(relative).c_str(), 0444);
            break;
        case Thing::LinkToReadOnlyDecoy:
            tree.link(tree.host("decoy"), relative);
            chmod(tree.host("decoy").c_str(), 0444);
            break;
        }
    }

    // What stands at a name, in enough detail that any change shows.
    std::string what(const std::string &relative) const
    {
        const std::string path = tree.host(relative);
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) return "nothing";
        if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
        if (S_ISFIFO(st.st_mode)) return "fifo";
        std::ostringstream out;
        out << std::oct << (st.st_mode & 0777) << ' ';
        if (S_ISDIR(st.st_mode)) {
            out << "directory of";
            for (const auto &entry : fs::directory_iterator(path))
                out << ' ' << entry.path().filename().string();
            return out.str();
        }
        out << "file holding \"" << tree.read(relative) << '"';
        return out.str();
    }

    bool fifo_was_opened_for_writing() const
    {
        for (int fd : readers) {
            pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, 0) > 0 && (p.revents & POLLHUP) != 0) return true;
        }
        return false;
    }

    // Runs as a user without privileges, who cannot write a read-only file,
    // on the kind of file system given, with a timeout well below the
    // test's, so that a hang fails fast. prepare runs first, in the process
    // that starts the program. True when the program ended by itself.
    bool run(Disk disk, const std::string &script = SCRIPT, const std::function<bool()> &prepare = {})
    {
        if (disk == Disk::NamedFilesOnly && run_in_child([] { return refuse_unnamed_files() ? 0 : 1; }) != 0) {
            skipped = true;
            return false;
        }
        RunOptions options{{}, 5s};
        if (geteuid() == 0) {
            // The build may lie where only root can reach it (a checkout in
            // a private directory): the user runs a copy of the program.
            options.program = tree.host("fossik430");
            if (!fs::exists(options.program)) fs::copy_file(FOSSIK430, options.program);
            for (const auto &entry : fs::recursive_directory_iterator(tree.root()))
                lchown(entry.path().c_str(), NOBODY, NOBODY);
            lchown(tree.root().c_str(), NOBODY, NOBODY);
        }
        const int result = run_unprivileged([&] {
            if ((disk == Disk::NamedFilesOnly && !refuse_unnamed_files()) || (prepare && !prepare())) return false;
            return run_program(tree, {}, script, options).status == 0;
        });
        if (result == 2) skipped = true;
        return result == 0;
    }

    Lines printed() const
    {
        Lines lines;
        std::istringstream in(tree.read("output"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TempTree tree;
    std::vector<int> readers;
    bool skipped = false;
};

class HostileSave : public SaveRun, public testing::WithParamInterface<std::tuple<Case, Disk>> {};

Lines messages(const Lines &printed)
{
    Lines out;
    for (const std::string &line : printed)
        if (line.rfind("msgbox ", 0) == 0) out.push_back(line);
    return out;
}

std::set<std::string> names_in(const std::string &dir)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_P(HostileSave, NeverWritesThroughALinkNorOpensAFifo)
{
    const auto &[c, disk] = GetParam();
    plant(c.atNew, NEW);
    plant(c.atSave, SAVE);
    const std::string decoyBefore = what("decoy");
    const std::string newBefore = c.atNew == Thing::File ? "nothing" : what(NEW);
    const std::string saveBefore = what(SAVE);

    const bool ended = run(disk);
    if (skipped) GTEST_SKIP() << "no user without privileges to run as, or no file system of this kind";
    ASSERT_TRUE(ended) << "the program did not end by itself";

    const Lines out = printed();
    const Lines list = list_lines(out);
    for (const char *name :
         {"C:\\list\\a \"quoted\" name.txt", "C:\\list\\with  two  blanks.txt", "C:\\list\\it's \"here\".txt"})
        ASSERT_EQ(
            std::count_if(list.begin(), list.end(), [&](const std::string &line) { return line.ends_with(name); }), 1)
            << name << " in " << testing::PrintToString(out);
    EXPECT_EQ(what("decoy"), decoyBefore);
    EXPECT_EQ(what("gone"), "nothing");
    EXPECT_EQ(what(NEW), newBefore);
    EXPECT_FALSE(fifo_was_opened_for_writing());

    std::set<std::string> expected = {"FOSSIK.PRO", "list"};
    if (c.atNew != Thing::Nothing && c.atNew != Thing::File) expected.insert("FOSSAVE.FIL.NEW");
    if (c.saved || c.atSave != Thing::Nothing) expected.insert("FOSSAVE.FIL");
    EXPECT_EQ(names_in(tree.host("home")), expected) << "a new file was left behind, or something went";

    if (!c.saved) {
        EXPECT_EQ(messages(out), Lines{R"(msgbox "FOSSIK Notice" "Unable to open C:\FOSSAVE.FIL")"});
        EXPECT_EQ(what(SAVE), saveBefore);
        return;
    }
    EXPECT_EQ(messages(out), Lines{"msgbox \"FOSSIK Notice\" \"" + std::to_string(list.size()) +
                                   " list items copied to C:\\FOSSAVE.FIL\""});
    std::string text;
    for (const std::string &line : list)
        text += line + "\r\n";
    struct stat st;
    ASSERT_EQ(lstat(tree.host(SAVE).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << what(SAVE);
    EXPECT_EQ(tree.read(SAVE), text);
}

INSTANTIATE_TEST_SUITE_P(AtTheNames, HostileSave,
                         testing::Combine(testing::ValuesIn(CASES),
                                          testing::Values(Disk::UnnamedFiles, Disk::NamedFilesOnly)),
                         [](const testing::TestParamInfo<std::tuple<Case, Disk>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    testing::PrintToString(std::get<1>(info.param));
                         });

// A kill during a save left a part of the list in FOSSAVE.FIL.NEW (36 KB to
// 1.4 MB) for good, and later saves went to other names. The program is
// killed by the kernel the moment its save file passes a size limit, with
// no chance to clean up: the old list stays whole, and the next save leaves
// the list and nothing else.
class KilledSave : public SaveRun, public testing::WithParamInterface<Disk> {};

TEST_P(KilledSave, LeavesTheOldListWholeAndNothingThatStays)
{
    constexpr rlim_t HALFWAY = 1024 * 1024;
    constexpr int FOUND_LINES = 30000; // some 2.4 MB of list
    constexpr char BIG_SCRIPT[] = "type 100 C:\\list\\big.txt\ntype 101 needle\nclick 211\nclick 1\nclick 5\n";
    std::string text;
    for (int k = 0; k < FOUND_LINES; ++k)
        text += "needle " + std::to_string(k) + " " + std::string(180, 'x') + "\n";
    tree.file("home/list/big.txt", text);
    tree.file(SAVE, OLD_LIST);

    const auto start = std::chrono::steady_clock::now();
    const bool ended = run(GetParam(), BIG_SCRIPT, [] {
        // The limit's signal ends the program; no core is written beside the list.
        const rlimit size = {HALFWAY, HALFWAY}, core = {0, 0};
        return setrlimit(RLIMIT_FSIZE, &size) == 0 && setrlimit(RLIMIT_CORE, &core) == 0;
    });
    if (skipped) GTEST_SKIP() << "no user without privileges to run as, or no file system of this kind";
    ASSERT_FALSE(ended) << "the save passed its size limit, and the program ended by itself";
    ASSERT_LT(std::chrono::steady_clock::now() - start, 4s) << "the program hung, and the test ended it";
    EXPECT_EQ(messages(printed()), Lines{}) << "the save told how it went";
    EXPECT_EQ(tree.read(SAVE), OLD_LIST);
    if (GetParam() == Disk::UnnamedFiles) {
        EXPECT_EQ(names_in(tree.host("home")), (std::set<std::string>{"FOSSIK.PRO", "list", "FOSSAVE.FIL"}));
    } else {
        // A file with a name outlasts its program, halfway written.
        EXPECT_EQ(fs::file_size(tree.host(NEW)), HALFWAY);
    }

    ASSERT_TRUE(run(GetParam(), BIG_SCRIPT)) << "the program did not end by itself";
    EXPECT_EQ(messages(printed()), Lines{"msgbox \"FOSSIK Notice\" \"" + std::to_string(FOUND_LINES + 1) +
                                         " list items copied to C:\\FOSSAVE.FIL\""});
    EXPECT_GT(fs::file_size(tree.host(SAVE)), 2 * HALFWAY);
    EXPECT_EQ(names_in(tree.host("home")), (std::set<std::string>{"FOSSIK.PRO", "list", "FOSSAVE.FIL"}));
}

INSTANTIATE_TEST_SUITE_P(Disks, KilledSave, testing::Values(Disk::UnnamedFiles, Disk::NamedFilesOnly),
                         [](const testing::TestParamInfo<Disk> &info) { return testing::PrintToString(info.param); });

} // namespace
