// crt::fopen: drive paths, text modes that read and write CR LF, binary
// modes that leave bytes alone, and write errors that reach fclose.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crt.h"
#include "tree.h"
#include "unprivileged.h"

namespace {

class CrtFopen : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c/Dir");
        map_drives("C=@/c", "c");
    }

    static std::string read_all(FILE *file)
    {
        std::string text;
        char block[1000];
        size_t n;
        while ((n = fread(block, 1, sizeof block, file)) > 0)
            text.append(block, n);
        return text;
    }
};

TEST_F(CrtFopen, TextWritesEveryLineEndAsCrLf)
{
    FILE *file = crt::fopen("C:\\Dir\\out.txt", "w");
    ASSERT_NE(file, nullptr);
    fputs("one\ntwo\n", file);
    fprintf(file, "%d lines\n", 3);
    fputs("no end", file);
    ASSERT_EQ(fclose(file), 0);
    EXPECT_EQ(tree.read("c/Dir/out.txt"), "one\r\ntwo\r\n3 lines\r\nno end");
}

TEST_F(CrtFopen, TextReadsCrLfAsALineEndAndKeepsALoneCr)
{
    tree.file("c/Dir/in.txt", "a\r\nb\rc\n\r\nend\r");
    FILE *file = crt::fopen("\\dir\\IN.TXT", "r");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> lines;
    char line[100];
    while (fgets(line, sizeof line, file) != nullptr)
        lines.emplace_back(line);
    fclose(file);
    EXPECT_EQ(lines, (std::vector<std::string>{"a\n", "b\rc\n", "\n", "end\r"}));
}

// The reader takes the file in blocks; a CR at the end of one block must
// still pair with the LF that begins the next.
TEST_F(CrtFopen, ACrLfAcrossTheReadersBlocksIsOneLineEnd)
{
    std::string raw, expected;
    for (size_t cr : {4095, 8191}) {
        expected.append(cr - raw.size(), 'x');
        raw.append(cr - raw.size(), 'x');
        raw += "\r\n";
        expected += "\n";
    }
    raw += "\r";
    expected += "\r";
    tree.file("c/Dir/long.txt", raw);
    FILE *file = crt::fopen("C:\\Dir\\long.txt", "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(read_all(file), expected);
    fclose(file);
}

TEST_F(CrtFopen, TextRoundTripGivesTheLinesBack)
{
    const std::string text = "first\n\nthird line\n";
    FILE *out = crt::fopen("C:\\Dir\\trip.txt", "w");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(fwrite(text.data(), 1, text.size(), out), text.size());
    ASSERT_EQ(fclose(out), 0);
    FILE *in = crt::fopen("C:\\Dir\\trip.txt", "r");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read_all(in), text);
    fclose(in);
}

TEST_F(CrtFopen, AppendAddsCrLfLinesAtTheEnd)
{
    tree.file("c/Dir/log.txt", "old\r\n");
    FILE *file = crt::fopen("C:\\Dir\\log.txt", "a");
    ASSERT_NE(file, nullptr);
    fputs("new\n", file);
    ASSERT_EQ(fclose(file), 0);
    EXPECT_EQ(tree.read("c/Dir/log.txt"), "old\r\nnew\r\n");
}

TEST_F(CrtFopen, BinaryModesLeaveTheBytesAlone)
{
    tree.file("c/Dir/data.bin", "a\r\nb\n");
    FILE *in = crt::fopen("C:\\Dir\\data.bin", "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read_all(in), "a\r\nb\n");
    fclose(in);

    FILE *out = crt::fopen("C:\\Dir\\out.bin", "wb");
    ASSERT_NE(out, nullptr);
    fputs("x\ny\r\n", out);
    ASSERT_EQ(fclose(out), 0);
    EXPECT_EQ(tree.read("c/Dir/out.bin"), "x\ny\r\n");
}

// Saving to "C:\FOSSAVE.FIL" must replace "fossave.fil", not add a second file.
TEST_F(CrtFopen, WritingReplacesTheFileThatTheNameStandsFor)
{
    tree.file("c/Dir/fossave.fil", "old");
    FILE *file = crt::fopen("C:\\DIR\\FOSSAVE.FIL", "w");
    ASSERT_NE(file, nullptr);
    fputs("new\n", file);
    ASSERT_EQ(fclose(file), 0);
    EXPECT_EQ(tree.read("c/Dir/fossave.fil"), "new\r\n");
    EXPECT_EQ(find_names("\\dir\\*", 0), std::vector<std::string>{"fossave.fil"});
}

TEST_F(CrtFopen, PathsThatDoNotResolveFailWithENOENT)
{
    for (const char *path : {"\\missing\\x.txt", "Q:\\x.txt", "C:\\Dir\\none.txt"}) {
        for (const char *mode : {"r", "rb"}) {
            errno = 0;
            EXPECT_EQ(crt::fopen(path, mode), nullptr) << path << " " << mode;
            EXPECT_EQ(errno, ENOENT) << path << " " << mode;
        }
    }
}

// A save that cannot be written must be seen by the caller. A file size limit
// stands in for a full disk: the write fails the same way.
// A FIFO put where a file was listed once blocked the open for ever.
TEST_F(CrtFopen, OnlyRegularFilesOpenAndNothingBlocks)
{
    tree.fifo("c/Dir/pipe");
    tree.dir("c/Dir/sub");
    // In a child that an alarm ends, so that a blocking open fails fast.
    const int status = run_in_child([] {
        alarm(5);
        for (const char *mode : {"rb", "r", "w", "ab"})
            if (crt::fopen("C:\\dir\\pipe", mode) != nullptr || crt::fopen("C:\\dir\\sub", mode) != nullptr) return 1;
        return 0;
    });
    EXPECT_NE(status, -1) << "an open blocked";
    EXPECT_EQ(status, 0) << "a FIFO or a directory opened as a file";
}

// A path that passes through a kernel pseudo file system reaches nothing,
// whatever lies beyond the mount point.
TEST_F(CrtFopen, NothingOpensThroughAPseudoFileSystem)
{
    map_drives("C=@/c;Z=/", "c");
    for (const char *path : {"Z:\\proc\\version", "Z:\\proc\\self\\status"}) {
        FILE *opened = crt::fopen(path, "rb");
        EXPECT_EQ(opened, nullptr) << path;
        if (opened != nullptr) std::fclose(opened);
    }
}

TEST_F(CrtFopen, FcloseReportsAFailedWrite)
{
    const int status = run_in_child([] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        FILE *file = crt::fopen("C:\\Dir\\full.txt", "w");
        if (file == nullptr) return 2;
        for (int k = 0; k < 100; ++k)
            fputs("a line that will not all fit\n", file);
        return fclose(file) == EOF ? 0 : 1;
    });
    ASSERT_NE(status, -1);
    EXPECT_EQ(status, 0);
}

// A save is written beside the old list and renamed over it.
TEST_F(CrtFopen, RenameReplacesByDrivePathAndRemoveDeletes)
{
    tree.file("c/Dir/fossave.fil", "old");
    tree.file("c/Dir/fossave.new", "new");
    EXPECT_EQ(crt::rename("C:\\DIR\\FOSSAVE.NEW", "C:\\dir\\FOSSAVE.FIL"), 0);
    EXPECT_EQ(tree.read("c/Dir/fossave.fil"), "new");
    EXPECT_EQ(find_names("\\dir\\*", 0), std::vector<std::string>{"fossave.fil"});
    EXPECT_EQ(crt::remove("C:\\Dir\\FOSSAVE.FIL"), 0);
    EXPECT_TRUE(find_names("\\dir\\*", 0).empty());
    errno = 0;
    EXPECT_EQ(crt::rename("Q:\\x", "C:\\y"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(crt::remove("C:\\Dir\\none.txt"), -1);
}

// Beside the run time the host's own names keep their meaning: a header
// that renamed them would not let this file build, or would hand host paths
// to the drive-path calls.
TEST_F(CrtFopen, TheHostLibraryKeepsItsOwnNames)
{
    tree.file("c/Dir/host.txt", "host");
    FILE *file = std::fopen(tree.host("c/Dir/host.txt").c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(std::remove(tree.host("c/Dir/host.txt").c_str()), 0);
    EXPECT_TRUE(find_names("\\dir\\*", 0).empty());
    std::vector<int> kept = {1, 2, 1, 3};
    kept.erase(std::remove(kept.begin(), kept.end(), 1), kept.end());
    EXPECT_EQ(kept, (std::vector<int>{2, 3}));
}

} // namespace
