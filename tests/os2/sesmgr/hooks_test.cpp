// What the drivers see of sessions: every start told to a listener, and
// sessions that need a terminal handed to the driver that owns one.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "concat.h"
#include "foreground.h"
#include "session_fixture.h"
#include "session_hooks.h"

namespace {

// Puts fakes into the two global hooks, starts sessions through the fixture and checks what each
// fake was given. The fakes are plain functions, so they leave what they saw in the file-level
// variables handed and told, which SetUp clears and the tests read once the start has returned.
// Where a program really runs, the recorder script's record.txt shows it. The last two tests call
// run_foreground directly, with no hook set. Expected host paths go through real, which resolves
// symbolic links and throws when the file is not there.
std::string real(const std::string &hostPath) { return std::filesystem::canonical(hostPath).string(); }

// What the fake terminal driver was handed, and what it answers.
std::optional<std::vector<std::string>> handed;
USHORT terminalResult = NO_ERROR;

// 4242 belongs to no process the test started; seeing it in the caller's pid shows that the
// driver's answer was passed on. It is set even when an error is returned, so the test looks at it
// only after success.
USHORT fake_terminal(const std::vector<std::string> &argv, pid_t &pid)
{
    handed = argv;
    pid = 4242;
    return terminalResult;
}

// Holds copies of the texts, so it can be compared after the caller's record is gone; the
// defaulted comparison lets whole lists be checked at once.
struct Told {
    std::string title, program, inputs;
    USHORT result;
    bool operator==(const Told &) const = default;
};
std::vector<Told> told;

// Keeps a null pointer apart from an empty string: inputs of "" and of null must reach the
// listener as they were given.
std::string text(PCSZ value) { return value != nullptr ? value : "<null>"; }

void listener(PCSZ title, PCSZ program, PCSZ inputs, USHORT result)
{
    told.push_back({text(title), text(program), text(inputs), result});
}

class SessionHooks : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        recorder("c/bin/rec");
        tree.file("c/docs/NOTE.TXT");
        tree.file("c/bin/PLAIN.TXT");
        map_drives("C=@/c", "c");
        handed.reset();
        terminalResult = NO_ERROR;
        told.clear();
    }
    void TearDown() override
    {
        // The hooks are globals and outlive the fixture; left set, they would send a later test's
        // sessions to these fakes.
        os2_terminal_hook = nullptr;
        os2_session_hook = nullptr;
        SessionTest::TearDown();
    }

    std::string program() const { return real(tree.host("c/bin/rec")); }
    std::string note() const { return real(tree.host("c/docs/NOTE.TXT")); }
};

// handedOver and result are separate because a session can be handed to the driver and still fail,
// as in the second case.
struct TerminalCase {
    const char *what;
    const char *name;
    const char *inputs;
    bool withEmulator; // a display and $TERMINAL naming the recorder
    USHORT driverResult;
    bool handedOver;
    USHORT result;
};

TEST_F(SessionHooks, SessionsThatNeedATerminalGoToTheDriverWhenNoEmulatorWindowOpens)
{
    const TerminalCase cases[] = {
        {"command processor without a display", "CMD.EXE", " /C C:\\BIN\\REC C:\\DOCS\\NOTE.TXT", false, NO_ERROR, true,
         NO_ERROR},
        {"the driver could not run it", "CMD.EXE", " /C C:\\BIN\\REC C:\\DOCS\\NOTE.TXT", false, ERROR_ACCESS_DENIED,
         true, ERROR_ACCESS_DENIED},
        {"an emulator window comes first", "CMD.EXE", " /C C:\\BIN\\REC C:\\DOCS\\NOTE.TXT", true, NO_ERROR, false,
         NO_ERROR},
        {"a plain program needs no terminal", "C:\\BIN\\REC", "C:\\DOCS\\NOTE.TXT", false, NO_ERROR, false, NO_ERROR},
    };
    os2_terminal_hook = fake_terminal;
    for (const TerminalCase &c : cases) {
        SCOPED_TRACE(c.what);
        // wait_for_record returns as soon as the file exists, so an old record would pass for this
        // case's.
        std::filesystem::remove(tree.host("record.txt"));
        handed.reset();
        terminalResult = c.driverResult;
        if (c.withEmulator) {
            setenv("DISPLAY", ":99", 1);
            setenv("TERMINAL", tree.host("c/bin/rec").c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
        pid = 0;
        EXPECT_EQ(start(c.name, c.inputs), c.result);
        EXPECT_EQ(handed.has_value(), c.handedOver);
        if (c.handedOver) {
            // The command after /C reaches the shell with both drive paths turned into host paths,
            // each in single quotes.
            EXPECT_EQ(*handed, (std::vector<std::string>{"/bin/sh", "-c", concat("'", program(), "' '", note(), "'")}));
            if (c.result == NO_ERROR) {
                EXPECT_EQ(pid, 4242);
            }
        } else {
            EXPECT_FALSE(wait_for_record().empty()); // started detached as ever
        }
    }
}

TEST_F(SessionHooks, EveryStartIsToldWithItsRecordAndResult)
{
    os2_session_hook = listener;
    ASSERT_EQ(start("C:\\BIN\\REC", "C:\\DOCS\\NOTE.TXT"), NO_ERROR);
    EXPECT_EQ(start("C:\\BIN\\NONE.EXE", ""), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(start("C:\\BIN\\PLAIN.TXT", nullptr), ERROR_ACCESS_DENIED);
    // Even a null record is told, so a listener must cope with three null texts.
    EXPECT_EQ(DosStartSession(nullptr, &sid, &pid), ERROR_INVALID_PARAMETER);
    const std::vector<Told> expected = {
        {"C:\\BIN\\REC", "C:\\BIN\\REC", "C:\\DOCS\\NOTE.TXT", NO_ERROR},
        {"C:\\BIN\\NONE.EXE", "C:\\BIN\\NONE.EXE", "", ERROR_FILE_NOT_FOUND},
        {"C:\\BIN\\PLAIN.TXT", "C:\\BIN\\PLAIN.TXT", "<null>", ERROR_ACCESS_DENIED},
        {"<null>", "<null>", "<null>", ERROR_INVALID_PARAMETER},
    };
    EXPECT_EQ(told, expected);
}

// What the terminal driver runs its sessions with: on our own terminal and
// in our own session, and over when it returns.
TEST_F(SessionHooks, ForegroundProgramHasEndedWhenTheRunReturns)
{
    pid_t started = 0;
    ASSERT_EQ(sesmgr::run_foreground({program(), "one two"}, started), NO_ERROR);
    // Checked before wait_for_record, which would wait for a late record and so hide a run that
    // returned too early.
    ASSERT_TRUE(std::filesystem::exists(tree.host("record.txt")));
    const std::vector<std::string> record = wait_for_record();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(std::stol(record[0]), started);
    EXPECT_EQ(session_of(record[1]), getsid(0));
    EXPECT_EQ(record[3], "[one two]");
    errno = 0;
    // With WNOHANG, 0 would mean a child still running and a positive number one just reaped here;
    // only -1 with ECHILD means none is left.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1); // reaped
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(SessionHooks, ForegroundRunSaysWhyAProgramCouldNotRun)
{
    pid_t started = 0;
    EXPECT_EQ(sesmgr::run_foreground({tree.host("c/bin/none")}, started), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(sesmgr::run_foreground({tree.host("c/bin/PLAIN.TXT")}, started), ERROR_ACCESS_DENIED);
    EXPECT_EQ(started, 0);
}

} // namespace
