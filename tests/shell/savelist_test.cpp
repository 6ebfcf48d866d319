// SaveList: the list as CR LF lines in the save file, replaced every time,
// and the messages for a save that worked and one that did not. A failed
// write, a full disk and a crash in the middle of a save leave the old list
// whole and no new file behind, on a file system with unnamed files and on
// one without. What stands at the save file's names in the real program:
// tests/e2e/hostile_save_test.

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "ids.h"
#include "no_unnamed_files.h"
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

// The two kinds of file system a save meets: one that makes files with no
// name, and one that does not, where the new file has a name from the start.
enum class Disk { UnnamedFiles, NamedFilesOnly };

void PrintTo(Disk disk, std::ostream *out) { *out << (disk == Disk::UnnamedFiles ? "UnnamedFiles" : "NamedFilesOnly"); }

constexpr char OLD_LIST[] = "the old list\r\n";
constexpr char LINE[] = "90/01/23  14:05:38  1234      C:\\A LINE THAT TAKES ROOM.TXT";
constexpr int SKIP = 77;
// A save in a child process that takes longer than this has hung.
constexpr unsigned CHILD_SECONDS = 20;

// What a save in a child process did.
struct Saved {
    bool exited = false;
    int status = -1; // the exit status, else the signal that ended it
    std::vector<std::string> messages;
    // What C:\ held afterwards, seen from the child (a file system mounted
    // there is the child's alone).
    std::set<std::string> names;
    std::string saveFile;
};

std::set<std::string> names_in(const std::string &dir)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> split(const std::string &text)
{
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

class SaveOnDisk : public Save, public testing::WithParamInterface<Disk> {
protected:
    // count lines that take room, and the file they make.
    std::string add_lines(int count)
    {
        std::string text;
        for (int k = 0; k < count; ++k) {
            add(LINE);
            text += std::string(LINE) + "\r\n";
        }
        return text;
    }

    // Saves in a child process on the kind of file system the test is for.
    // prepare runs first in the child; false there, as on a host where the
    // kind cannot be had, skips the test.
    Saved save(const std::function<bool()> &prepare = {})
    {
        Saved saved;
        int channel[2];
        if (pipe2(channel, O_CLOEXEC) != 0) return saved;
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            alarm(CHILD_SECONDS);
            if (GetParam() == Disk::NamedFilesOnly && !refuse_unnamed_files()) _exit(SKIP);
            if (prepare && !prepare()) _exit(SKIP);
            SaveList(window.hwnd());
            // Messages, then names, then the save file, each part ended by a NUL.
            std::string report;
            for (const std::string &message : take_messages())
                report += message + "\n";
            report += '\0';
            for (const std::string &name : names_in(cRoot))
                report += name + "\n";
            report += '\0';
            report += tree.read(std::filesystem::relative(cRoot + "/FOSSAVE.FIL", tree.root()).string());
            for (size_t at = 0; at < report.size();) {
                const ssize_t n = write(channel[1], report.data() + at, report.size() - at);
                if (n <= 0) _exit(1);
                at += static_cast<size_t>(n);
            }
            _exit(0);
        }
        close(channel[1]);
        std::string report;
        char buffer[4096];
        for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<size_t>(n));
        close(channel[0]);
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) return saved;
        saved.exited = WIFEXITED(status);
        saved.status = saved.exited ? WEXITSTATUS(status) : WTERMSIG(status);
        const size_t names = report.find('\0'), file = report.find('\0', names + 1);
        if (file != std::string::npos) {
            saved.messages = split(report.substr(0, names));
            for (const std::string &name : split(report.substr(names + 1, file - names - 1)))
                saved.names.insert(name);
            saved.saveFile = report.substr(file + 1);
        }
        return saved;
    }

    // A prepare for save: C: on a small file system of the child's own, with
    // the old list on it. Skips where no file system may be mounted.
    std::function<bool()> on_small_disk(const char *options)
    {
        tree.dir("disk");
        return [this, options] {
            cRoot = tree.host("disk");
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("fossik", cRoot.c_str(), "tmpfs", 0, options) != 0)
                return false;
            tree.file("disk/FOSSAVE.FIL", OLD_LIST);
            map_drives("C=" + cRoot, cRoot);
            return true;
        };
    }

    // What each kind of file system says.
    static std::vector<std::string> by_disk(const std::string &unnamed, const std::string &named)
    {
        return {GetParam() == Disk::UnnamedFiles ? unnamed : named};
    }

    // What stands at a name, in enough detail that any change shows.
    std::string describe(const std::string &relative) const
    {
        const std::string path = tree.host(relative);
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) return "nothing";
        if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
        if (S_ISFIFO(st.st_mode)) return "fifo";
        if (S_ISDIR(st.st_mode)) {
            std::string text = "directory of";
            for (const std::string &name : names_in(path))
                text += " " + name;
            return text;
        }
        return "file of user " + std::to_string(st.st_uid) + " with " + std::to_string(st.st_nlink) +
               " names, holding \"" + tree.read(relative) + "\"";
    }

    std::string cRoot = tree.root(); // where C: is in the child
};

#define SKIP_WHERE_IT_CANNOT_BE_HAD(saved)                                                                             \
    if ((saved).exited && (saved).status == SKIP) GTEST_SKIP() << "this kind of file system cannot be had here"

// A file size limit stands in for a disk that takes no more: the write
// fails, and the message says why.
TEST_P(SaveOnDisk, AFailedWriteLeavesTheOldListAndSaysWhy)
{
    tree.file("FOSSAVE.FIL", OLD_LIST);
    add_lines(100);
    const Saved saved = save([] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {1000, 1000};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    SKIP_WHERE_IT_CANNOT_BE_HAD(saved);
    ASSERT_TRUE(saved.exited);
    EXPECT_EQ(saved.messages, std::vector<std::string>{"Unable to write C:\\FOSSAVE.FIL: the file would be larger "
                                                       "than allowed; the saved list is unchanged"});
    EXPECT_EQ(tree.read("FOSSAVE.FIL"), OLD_LIST);
    EXPECT_EQ(names_in(tree.root()), std::set<std::string>{"FOSSAVE.FIL"}) << "a new file was left behind";
}

TEST_P(SaveOnDisk, AFullDiskLeavesTheOldListAndSaysSo)
{
    add_lines(2000); // some 120 KB, on a disk of 64
    const Saved saved = save(on_small_disk("size=64k"));
    SKIP_WHERE_IT_CANNOT_BE_HAD(saved);
    ASSERT_TRUE(saved.exited);
    EXPECT_EQ(saved.messages, std::vector<std::string>{
                                  "Unable to write C:\\FOSSAVE.FIL: the disk is full; the saved list is unchanged"});
    EXPECT_EQ(saved.saveFile, OLD_LIST);
    EXPECT_EQ(saved.names, std::set<std::string>{"FOSSAVE.FIL"}) << "a new file was left behind";
}

// A new file that could not be made was told as a save file that could not
// be opened, naming neither the file that failed nor why. A file system
// with room for one file stands in for a full disk; the reason is the full
// disk's of a failed write.
TEST_P(SaveOnDisk, ANewFileThatCannotBeMadeIsToldWithTheReason)
{
    add("a line");
    const Saved saved = save(on_small_disk("size=64k,nr_inodes=2"));
    SKIP_WHERE_IT_CANNOT_BE_HAD(saved);
    ASSERT_TRUE(saved.exited);
    EXPECT_EQ(saved.messages, by_disk("Unable to create a new file beside C:\\FOSSAVE.FIL: the disk is full",
                                      "Unable to create C:\\FOSSAVE.FIL.NEW: the disk is full"));
    EXPECT_EQ(saved.saveFile, OLD_LIST);
    EXPECT_EQ(saved.names, std::set<std::string>{"FOSSAVE.FIL"});
}

// A kill during a save left a part of the list in FOSSAVE.FIL.NEW for good,
// and later saves went to other names. The save is killed (SIGKILL) the
// moment its file passes a size limit, halfway through the list.
TEST_P(SaveOnDisk, AKillInTheMiddleLeavesTheOldListAndNothingThatStays)
{
    constexpr rlim_t HALFWAY = 64 * 1024;
    tree.file("FOSSAVE.FIL", OLD_LIST);
    const std::string list = add_lines(3000);
    ASSERT_GT(list.size(), 2 * HALFWAY);
    const Saved killed = save([] {
        signal(SIGXFSZ, [](int) { raise(SIGKILL); });
        const rlimit limit = {HALFWAY, HALFWAY};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    SKIP_WHERE_IT_CANNOT_BE_HAD(killed);
    ASSERT_FALSE(killed.exited);
    ASSERT_EQ(killed.status, SIGKILL);
    EXPECT_EQ(tree.read("FOSSAVE.FIL"), OLD_LIST);
    if (GetParam() == Disk::UnnamedFiles) {
        EXPECT_EQ(names_in(tree.root()), std::set<std::string>{"FOSSAVE.FIL"}) << "the killed save left a file";
    } else {
        // A file with a name outlasts its program; the next save removes it.
        EXPECT_EQ(names_in(tree.root()), (std::set<std::string>{"FOSSAVE.FIL", "FOSSAVE.FIL.NEW"}));
        EXPECT_EQ(std::filesystem::file_size(tree.host("FOSSAVE.FIL.NEW")), HALFWAY);
    }

    const Saved later = save();
    ASSERT_TRUE(later.exited);
    EXPECT_EQ(later.messages, std::vector<std::string>{"3000 list items copied to C:\\FOSSAVE.FIL"});
    EXPECT_EQ(tree.read("FOSSAVE.FIL"), list);
    EXPECT_EQ(names_in(tree.root()), std::set<std::string>{"FOSSAVE.FIL"});
}

// What may stand at FOSSAVE.FIL.NEW before a save. Only what a save of the
// program's own would have left there, a regular file of the user's with
// no other name, is removed; everything else stays as it is, and the save
// goes to another name.
TEST_P(SaveOnDisk, OnlyTheProgramsOwnLeftoverIsRemoved)
{
    constexpr uid_t NOBODY = 65534;
    constexpr char DECOY[] = "the decoy, which no save may change\n";
    struct Case {
        const char *what;
        std::function<void(const TempTree &)> plant;
        const char *name; // what is planted, beside FOSSAVE.FIL
        bool stays;
        bool asRoot; // can only be planted by root
    };
    const Case cases[] = {
        {"a part of a list", [](const TempTree &t) { t.file("FOSSAVE.FIL.NEW", "90/01/23  14:0"); }, "FOSSAVE.FIL.NEW",
         false, false},
        {"a link to a decoy", [](const TempTree &t) { t.link(t.host("decoy"), "FOSSAVE.FIL.NEW"); }, "FOSSAVE.FIL.NEW",
         true, false},
        {"a second name of a decoy",
         [](const TempTree &t) { std::filesystem::create_hard_link(t.host("decoy"), t.host("FOSSAVE.FIL.NEW")); },
         "FOSSAVE.FIL.NEW", true, false},
        {"a FIFO", [](const TempTree &t) { t.fifo("FOSSAVE.FIL.NEW"); }, "FOSSAVE.FIL.NEW", true, false},
        {"a directory", [](const TempTree &t) { t.file("FOSSAVE.FIL.NEW/inside", "kept"); }, "FOSSAVE.FIL.NEW", true,
         false},
        {"a file whose name differs in case", [](const TempTree &t) { t.file("fossave.fil.new", "the user's"); },
         "fossave.fil.new", true, false},
        {"another user's file",
         [](const TempTree &t) {
             t.file("FOSSAVE.FIL.NEW", "another user's");
             lchown(t.host("FOSSAVE.FIL.NEW").c_str(), NOBODY, NOBODY);
         },
         "FOSSAVE.FIL.NEW", true, true},
    };
    add("a line");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asRoot && geteuid() != 0) continue;
        for (const std::string &name : names_in(tree.root()))
            std::filesystem::remove_all(tree.host(name));
        tree.file("decoy", DECOY);
        c.plant(tree);
        const std::string before = describe(c.name);

        const Saved saved = save();
        SKIP_WHERE_IT_CANNOT_BE_HAD(saved);
        ASSERT_TRUE(saved.exited);
        EXPECT_EQ(saved.messages, std::vector<std::string>{"1 list items copied to C:\\FOSSAVE.FIL"});
        EXPECT_EQ(tree.read("FOSSAVE.FIL"), "a line\r\n");
        EXPECT_EQ(tree.read("decoy"), DECOY);
        EXPECT_EQ(describe(c.name), c.stays ? before : "nothing");
        std::set<std::string> expected = {"FOSSAVE.FIL", "decoy"};
        if (c.stays) expected.insert(c.name);
        EXPECT_EQ(names_in(tree.root()), expected) << "a new file was left behind, or something went";
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveOnDisk, testing::Values(Disk::UnnamedFiles, Disk::NamedFilesOnly),
                         [](const testing::TestParamInfo<Disk> &info) { return testing::PrintToString(info.param); });
} // namespace
