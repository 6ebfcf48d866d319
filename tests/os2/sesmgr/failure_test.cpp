// Sessions that cannot start, and the platform's code for each reason.

#include <filesystem>

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace {

// Starts programs that cannot run and compares the return code of each start with the reason. The
// fixture lays out a small tree with one working recorder and several files that each fail in
// their own way, then maps it as drive C and limits the search path to it, so that a name not in
// the tree is not found.
class FailedStart : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        recorder("c/bin/rec");
        tree.file("c/bin/plain.txt", "echo not to be run\n"); // no execute bit
        // The length is passed because the third byte is zero, where a plain C string would end.
        tree.file("c/bin/noise", std::string("\x13\x9a\x00\xff\x42\x07 random bytes\x01", 19));
        // With execute permission granted, the start gets as far as the contents and fails with
        // ERROR_BAD_EXE_FORMAT, not ERROR_ACCESS_DENIED.
        std::filesystem::permissions(tree.host("c/bin/noise"), std::filesystem::perms::owner_all);
        tree.file("c/docs/NOTE.TXT");
        // Two names that the list shows alike, as "t?".
        tree.file("c/docs/t\x01");
        tree.file("c/docs/t\x02");
        map_drives("C=@/c", "c");
        path_of_the_tree_only();
    }
};

struct FailureCase {
    const char *what;
    const char *name;
    // The argument string, handed over as it stands; for CMD.EXE it holds the /C and the command.
    const char *inputs;
    USHORT rc;
};

// Several reasons are tried both directly and behind CMD.EXE /C, and must give the same code
// either way.
TEST_F(FailedStart, ReportsWhyTheProgramCouldNotRun)
{
    const FailureCase cases[] = {
        {"missing program by drive path", "C:\\BIN\\MISSING.EXE", "", ERROR_FILE_NOT_FOUND},
        {"missing program on PATH", "NO-SUCH-PROGRAM.EXE", "", ERROR_FILE_NOT_FOUND},
        {"missing program after /C", "CMD.EXE", " /C MISSING.EXE C:\\DOCS\\NOTE.TXT", ERROR_FILE_NOT_FOUND},
        {"file without execute permission", "C:\\BIN\\PLAIN.TXT", "", ERROR_ACCESS_DENIED},
        {"file without execute permission after /C", "CMD.EXE", " /C C:\\BIN\\PLAIN.TXT", ERROR_ACCESS_DENIED},
        {"a directory", "C:\\BIN", "", ERROR_ACCESS_DENIED},
        {"executable but not a program", "C:\\BIN\\NOISE", "", ERROR_BAD_EXE_FORMAT},
        {"command processor without a command", "CMD.EXE", " /C  ", ERROR_INVALID_PARAMETER},
        {"command processor without /C", "CMD.EXE", "", ERROR_INVALID_PARAMETER},
        {"a quoted path inside backquotes after /C", "CMD.EXE", " /C C:\\BIN\\REC `cat \"C:\\DOCS\\NOTE.TXT\"`",
         ERROR_INVALID_PARAMETER},
        // Needs the layer's stand-ins: nothing may act on either file.
        {"a path after /C that names two files", "CMD.EXE", " /C C:\\BIN\\REC \"C:\\DOCS\\t?\"", ERROR_INVALID_NAME},
        {"a program path that names two files", "C:\\DOCS\\t?", "", ERROR_INVALID_NAME},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(start(c.name, c.inputs), c.rc);
    }
}

TEST_F(FailedStart, NeedsARecordAndAProgramName)
{
    USHORT sid = 0, pid = 0;
    EXPECT_EQ(DosStartSession(nullptr, &sid, &pid), ERROR_INVALID_PARAMETER);
    STARTDATA sd{};
    // The length is right and all else zero, so what is refused here is the missing program name.
    sd.Length = sizeof sd;
    EXPECT_EQ(DosStartSession(&sd, &sid, &pid), ERROR_INVALID_PARAMETER);
}

} // namespace
