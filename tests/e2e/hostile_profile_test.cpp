// Hostile start-up inputs, in the real program. The profile: a line longer
// than one read once came back as several lines, so the tail of a long
// comment named the browse program and the tail of a long name the editor,
// and a profile with CR line ends was one line. The script: a FIFO held the
// start for ever, /dev/zero was read for a gigabyte, and every printed line
// was kept until the end.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Records each argument, one a line.
const std::string RECORDER = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out.tmp\"\n"
                             "mv \"$0.out.tmp\" \"$0.out\"\n";
// What a wrongly read profile would start: it leaves a mark.
const std::string CANARY = "#!/bin/sh\ntouch \"$0.ran\"\n";
// A browse program whose name is as long as a name is kept.
const std::string LONG_BROWSE = "browse" + std::string(55, 'b');
// Where a read of 1023 bytes would have cut a line.
constexpr size_t PIECE = 1023;

class HostileProfile : public testing::Test {
protected:
    void SetUp() override
    {
        tree.dir("bin");
        for (const std::string &name : {std::string("browse"), std::string("edit"), LONG_BROWSE})
            program(name, RECORDER);
        program("canary", CANARY);
        tree.file("home/docs/note.txt", "a note");
    }
    void program(const std::string &name, const std::string &text)
    {
        tree.file("bin/" + name, text);
        chmod(tree.host("bin/" + name).c_str(), 0755);
    }
    bool exists(const std::string &relative) const { return std::filesystem::exists(tree.host(relative)); }
    // Whether a detached session's recorder has written its arguments.
    bool recorded(const std::string &name) const
    {
        for (int k = 0; k < 100 && !exists("bin/" + name + ".out"); ++k)
            std::this_thread::sleep_for(50ms);
        return exists("bin/" + name + ".out");
    }

    TempTree tree;
};

struct ProfileCase {
    const char *what;
    std::string text;
    std::string browse; // the program that Browse starts
};

TEST_F(HostileProfile, ALongOrCrEndedLineNamesOnlyWhatItsBeginningSays)
{
    const ProfileCase cases[] = {
        {"a long comment", "*" + std::string(PIECE - 1, 'c') + "canary\nbrowse\nedit\nMAXIMIZE\n", "browse"},
        {"a long browse line", LONG_BROWSE + std::string(PIECE - LONG_BROWSE.size(), 'b') + "canary\nedit\n",
         LONG_BROWSE},
        {"a line of exactly one read", std::string(PIECE, '*') + "\nbrowse\nedit\n", "browse"},
        {"CR line ends", "* programs\rbrowse\redit\r", "browse"},
    };
    for (const ProfileCase &c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string &name : {std::string("browse"), std::string("edit"), LONG_BROWSE, std::string("canary")})
            std::filesystem::remove(tree.host("bin/" + name + (name == "canary" ? ".ran" : ".out")));
        tree.file("home/FOSSIK.PRO", c.text);
        Outcome r = run_program(tree, {"C:\\docs\\*.txt"}, "dblclick 110 0\nclick 201\ndblclick 110 0\n", {{}, 20s});
        EXPECT_EQ(r.status, 0);
        const Lines sessions = r.starting("session ");
        const Lines expected = {
            "session \"" + c.browse + "\" \"CMD.EXE\" \" /C " + c.browse + " \"C:\\docs\\note.txt\"\" 0",
            "session \"edit\" \"CMD.EXE\" \" /C edit \"C:\\docs\\note.txt\"\" 0",
        };
        EXPECT_EQ(sessions, expected);
        EXPECT_TRUE(recorded(c.browse));
        EXPECT_TRUE(recorded("edit"));
        EXPECT_FALSE(exists("bin/canary.ran"));
    }
}

// MAXIMIZE on a line of its own between CRs opens the dialog.
TEST_F(HostileProfile, ACrEndedKeywordLineCounts)
{
    tree.file("home/FOSSIK.PRO", "browse\redit\rMAXIMIZE\r");
    Outcome r = run_program(tree, {}, "dump\n", {{}, 20s});
    EXPECT_TRUE(r.starting("msgbox").empty());
    ASSERT_FALSE(r.dump().empty());
    EXPECT_EQ(r.dump()[0].rfind("window \"FOSSIK\" normal ", 0), 0u) << r.dump()[0];
}

class HostileScript : public testing::Test {
protected:
    void SetUp() override { tree.file("home/FOSSIK.PRO", "browse\nedit\nMAXIMIZE\n"); }

    TempTree tree;
};

// Each is told at once on standard error, and the program runs as without a
// script: no input, so it ends when its queue is empty.
TEST_F(HostileScript, WhatIsNoScriptIsToldAtOnceAndNeverWaitedOn)
{
    tree.fifo("fifo");
    tree.dir("directory");
    tree.file("oversized", std::string(1024 * 1024 + 1, '#'));
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {tree.host("fifo"), "not a regular file"},           {"/dev/zero", "not a regular file"},
        {tree.host("directory"), "not a regular file"},      {tree.host("oversized"), "larger than 1048576 bytes"},
        {tree.host("missing"), "No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Outcome r = run_program(tree, {}, "dump\n", {{"PMSCRIPT=" + c.path}, 5s});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.errors, Lines{"error script " + c.path + ": " + c.reason});
        EXPECT_TRUE(r.dump().empty());
    }
}

// The largest resident size of any child waited for so far, in kilobytes.
long children_peak_kb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

struct Peaks {
    long after_one = -1, after_ten = -1; // kilobytes; -1 when a run failed
};

// Every dump of a full list once stayed in memory: ten of them held tens of
// megabytes. Ten now take no more than one.
TEST_F(HostileScript, DumpingAFullListManyTimesHoldsNoMoreMemory)
{
    std::string text;
    for (int k = 0; k < 40000; ++k)
        text += "hello ";
    tree.file("home/big.txt", text);
    // Display Found Text fills the list with a line for each hello.
    const std::string search = "type 100 C:\\big.txt\ntype 101 hello\nclick 211\nclick 1\n";
    std::string many = search;
    for (int k = 0; k < 10; ++k)
        many += "dump\n";

    // Measured in a process of its own, whose only children are these two
    // runs: an earlier child of the tests could have been larger.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t measurer = fork();
    ASSERT_GE(measurer, 0);
    if (measurer == 0) {
        Peaks peaks;
        // A sanitizer build holds freed memory back; without that the
        // peaks compare what the program keeps.
        const RunOptions options{{"ASAN_OPTIONS=quarantine_size_mb=0"}, 60s};
        Outcome once = run_program(tree, {}, search + "dump\n", options);
        if (once.status == 0 && once.dump().size() > 32767) peaks.after_one = children_peak_kb();
        Outcome ten = run_program(tree, {}, many, options);
        if (ten.status == 0 && ten.dump(9).size() > 32767) peaks.after_ten = children_peak_kb();
        _exit(write(pipe_ends[1], &peaks, sizeof peaks) == sizeof peaks ? 0 : 1);
    }
    close(pipe_ends[1]);
    Peaks peaks;
    const ssize_t got = read(pipe_ends[0], &peaks, sizeof peaks);
    close(pipe_ends[0]);
    int status = 0;
    waitpid(measurer, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof peaks));
    ASSERT_GT(peaks.after_one, 0) << "the run with one dump failed";
    ASSERT_GT(peaks.after_ten, 0) << "the run with ten dumps failed";
    EXPECT_LT(peaks.after_ten - peaks.after_one, 8 * 1024)
        << peaks.after_one << " kB after one dump, " << peaks.after_ten << " after ten";
}

} // namespace
