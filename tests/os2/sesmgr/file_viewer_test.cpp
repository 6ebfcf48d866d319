// FVP.EXE, the platform's file viewer: the user's pager where the session
// gets a terminal, the desktop's opener on a display that gives it none.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "session_hooks.h"

namespace {

// The argument list that reached fake_terminal, or empty if the hook was not called. It is reset
// for each case, so a value proves that this start went to the driver.
std::optional<std::vector<std::string>> handed;

// Stands in for the terminal driver: it notes the command and reports success with a made-up
// process id, without running anything.
USHORT fake_terminal(const std::vector<std::string> &argv, pid_t &pid)
{
    handed = argv;
    pid = 4242;
    return NO_ERROR;
}

// Where a session could get its terminal: from the driver's hook, from an emulator on a display,
// from neither although there is a display, or with no display at all.
enum class Terminal { Driver, Emulator, DisplayOnly, None };

struct ViewerCase {
    const char *what;
    const char *name;
    const char *inputs;
    const char *pager; // null: unset
    Terminal terminal;
    bool toDriver; // else a recorder writes what it was given
    // "@view" and "@less" stand for the recorders' host paths, "@note" for
    // the file's.
    std::vector<std::string> args;
};

// Puts recorders in place of the pagers, the opener and the emulator, so that whichever program is
// chosen writes down its arguments instead of doing its work.
class FileViewer : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        for (const char *program : {"c/bin/view", "c/bin/less", "c/bin/xdg-open", "c/bin/term"})
            recorder(program);
        tree.file("c/docs/NOTE.TXT");
        path_of_the_tree_only();
        map_drives("C=@/c", "c");
    }
    void TearDown() override
    {
        // The hook is global and would otherwise stay set for later tests.
        os2_terminal_hook = nullptr;
        SessionTest::TearDown();
    }

    // Canonical, so that symbolic links on the way to the tree cannot make equal paths compare
    // unequal.
    std::string real(const std::string &relative) const
    {
        return std::filesystem::canonical(tree.host(relative)).string();
    }

    // Each mark in the text as the host path it stands for.
    std::string expand(std::string text) const
    {
        const std::pair<std::string, std::string> marks[] = {
            {"@note", real("c/docs/NOTE.TXT")}, {"@view", real("c/bin/view")}, {"@less", real("c/bin/less")}};
        // Replaces until no mark is left, which ends only because the paths put in do not contain
        // the mark themselves.
        for (const auto &[mark, path] : marks)
            for (size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), path);
        return text;
    }
};

// Each case sets the hook and the three environment variables anew, starts the viewer, and checks
// the arguments either as the hook got them or as a recorder wrote them.
TEST_F(FileViewer, IsThePagerInATerminalElseTheDesktopsOpener)
{
    const std::string sh = "/bin/sh";
    const ViewerCase cases[] = {
        {"$PAGER with its words on the driver's terminal",
         "FVP.EXE",
         "C:\\DOCS\\NOTE.TXT",
         "view -R",
         Terminal::Driver,
         true,
         {"@view", "-R", "@note"}},
        {"less without $PAGER", "fvp.exe", "C:\\DOCS\\NOTE.TXT", nullptr, Terminal::Driver, true, {"@less", "@note"}},
        {"through the command processor",
         "CMD.EXE",
         " /C FVP.EXE C:\\DOCS\\NOTE.TXT",
         "view",
         Terminal::Driver,
         true,
         {sh, "-c", "'@view' '@note'"}},
        {"in an emulator window",
         "CMD.EXE",
         " /C FVP.EXE C:\\DOCS\\NOTE.TXT",
         nullptr,
         Terminal::Emulator,
         false,
         {"-e", sh, "-c", "'@less' '@note'"}},
        {"the opener on a display without an emulator, not refused",
         "CMD.EXE",
         " /C FVP.EXE C:\\DOCS\\NOTE.TXT",
         "view",
         Terminal::DisplayOnly,
         false,
         {"@note"}},
        {"without a display, detached as any program that needs a terminal",
         "FVP.EXE",
         "C:\\DOCS\\NOTE.TXT",
         "view -R",
         Terminal::None,
         false,
         {"-R", "@note"}},
    };
    for (const ViewerCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A record left by the case before would be taken for this one's.
        std::filesystem::remove(tree.host("record.txt"));
        handed.reset();
        os2_terminal_hook = c.terminal == Terminal::Driver ? fake_terminal : nullptr;
        const bool display = c.terminal == Terminal::Emulator || c.terminal == Terminal::DisplayOnly;
        set_or_unset("DISPLAY", display ? ":99" : nullptr);
        // "term" is the recorder from the tree, so the emulator case shows the -e and the command
        // given to it.
        set_or_unset("TERMINAL", c.terminal == Terminal::Emulator ? "term" : nullptr);
        set_or_unset("PAGER", c.pager);

        ASSERT_EQ(start(c.name, c.inputs), NO_ERROR);
        std::vector<std::string> expected;
        for (const std::string &arg : c.args)
            expected.push_back(expand(arg));
        if (c.toDriver) {
            ASSERT_TRUE(handed.has_value());
            EXPECT_EQ(*handed, expected);
        } else {
            EXPECT_FALSE(handed.has_value());
            const std::vector<std::string> record = wait_for_record();
            ASSERT_GE(record.size(), 3u);
            std::vector<std::string> got;
            // The arguments begin at the fourth line of the record, each enclosed in one character
            // at either end, which is cut off: a line of four characters around -R gives -R.
            for (size_t i = 3; i < record.size(); ++i)
                got.push_back(record[i].substr(1, record[i].size() - 2));
            EXPECT_EQ(got, expected);
        }
    }
}

} // namespace
