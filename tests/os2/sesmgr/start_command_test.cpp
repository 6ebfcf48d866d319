// The command processor's START: the command in a session of its own that
// nobody waits for, in an emulator window where there is one, else detached;
// never on the driver's terminal and never refused for want of one.

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "session_hooks.h"
#include "start_command.h"

namespace {

// Kept at file level because fake_terminal is a free function with no access to the fixture. It
// must be false before each start, or one case's answer would leak into the next.
bool driverAsked = false;

// Reports success with a made-up pid and starts nothing, so use of the driver's terminal shows in
// driverAsked alone.
USHORT fake_terminal(const std::vector<std::string> &, pid_t &pid)
{
    driverAsked = true;
    pid = 4242;
    return NO_ERROR;
}

class StartCommand : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        recorder("c/bin/rec");
        recorder("c/bin/term");
        tree.file("c/docs/NOTE.TXT");
        tree.file("c/bin/PLAIN.TXT");
        path_of_the_tree_only();
        map_drives("C=@/c", "c");
        driverAsked = false;
    }
    void TearDown() override
    {
        // The hook outlives the fixture; left set, it would still point at fake_terminal in later
        // tests.
        os2_terminal_hook = nullptr;
        SessionTest::TearDown();
    }

    // The file must exist, since canonical throws otherwise. It resolves symbolic links, so the
    // result can be compared with the path a program was given.
    std::string real(const std::string &relative) const
    {
        return std::filesystem::canonical(tree.host(relative)).string();
    }
};

struct WhereCase {
    const char *what;
    bool driverTerminal;
    const char *display; // null: unset
    bool emulator;       // $TERMINAL names a recorder
    bool inEmulator;
};

TEST_F(StartCommand, RunsInAnEmulatorWindowElseDetachedAndIsNeverWaitedFor)
{
    const WhereCase cases[] = {
        {"detached without a display", false, nullptr, false, false},
        {"detached, not on the driver's terminal", true, nullptr, false, false},
        {"detached on a display without an emulator", false, ":99", false, false},
        {"in the emulator on a display", true, ":99", true, true},
    };
    for (const WhereCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(tree.host("record.txt"));
        driverAsked = false;
        os2_terminal_hook = c.driverTerminal ? fake_terminal : nullptr;
        set_or_unset("DISPLAY", c.display);
        set_or_unset("TERMINAL", c.emulator ? "term" : nullptr);

        pid_t pid = 0;
        ASSERT_EQ(sesmgr::start_command("REC C:\\DOCS\\NOTE.TXT", pid), NO_ERROR);
        // Nothing of ours is left to reap, the command's process included.
        int status = 0;
        errno = 0;
        EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);

        const std::vector<std::string> record = wait_for_record();
        ASSERT_GE(record.size(), 3u);
        EXPECT_FALSE(driverAsked);
        EXPECT_EQ(session_of(record[1]), pid);
        const std::vector<std::string> args(record.begin() + 3, record.end());
        const std::string note = "[" + real("c/docs/NOTE.TXT") + "]";
        if (c.inEmulator)
            EXPECT_EQ(args,
                      (std::vector<std::string>{"[-e]", "[/bin/sh]", "[-c]",
                                                "['" + real("c/bin/rec") + "' '" + real("c/docs/NOTE.TXT") + "']"}));
        else
            EXPECT_EQ(args, std::vector<std::string>{note});
    }
}

TEST_F(StartCommand, SaysWhyNothingStarted)
{
    const struct {
        const char *command;
        USHORT rc;
    } cases[] = {
        {"no-such-program C:\\DOCS\\NOTE.TXT", ERROR_FILE_NOT_FOUND},
        // A status names no variable: no editor or viewer is no such program.
        {"E.EXE C:\\DOCS\\NOTE.TXT", ERROR_FILE_NOT_FOUND},
        {"FVP.EXE C:\\DOCS\\NOTE.TXT", ERROR_FILE_NOT_FOUND},
        {"C:\\BIN\\PLAIN.TXT", ERROR_ACCESS_DENIED},
        {"", ERROR_INVALID_PARAMETER},
        {"  ", ERROR_INVALID_PARAMETER},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        pid_t pid = 0;
        EXPECT_EQ(sesmgr::start_command(c.command, pid), c.rc);
    }
}

} // namespace
