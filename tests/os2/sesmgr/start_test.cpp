// Sessions that start: which program runs, with which arguments, where.

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <sstream>

#include <gtest/gtest.h>

#include "concat.h"
#include "session_fixture.h"

namespace {

// Blanks, quotes, a command separator and both kinds of command substitution:
// none of them may reach a shell as anything but text.
const std::string HOSTILE_NAME = "it's \"a\" ; $(touch PWNED) `touch PWNED2`.txt";
// The same without blanks.
const std::string HOSTILE_WORD = "it's\"a\";$(touch${IFS}PWNED)`touch${IFS}PWNED2`.txt";

// A drive path as the program writes it for the command processor: in
// double quotes, each " in it doubled.
std::string quoted(const std::string &path)
{
    std::string text = "\"";
    for (char c : path)
        text += c == '"' ? std::string(2, c) : std::string(1, c);
    return text + "\"";
}

std::string real(const std::string &hostPath) { return std::filesystem::canonical(hostPath).string(); }

std::string original_path()
{
    const char *path = std::getenv("PATH");
    return path != nullptr ? path : "/usr/bin:/bin";
}

// The stat line's sixth field, the session id; the name in parentheses may
// not hold blanks here ("(sh)").
long session_of(const std::string &statLine)
{
    std::istringstream in(statLine);
    std::string field;
    for (int i = 0; i < 6; ++i)
        in >> field;
    return std::stol(field);
}

class StartSession : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        recorder("c/bin/rec");
        tree.file("c/docs/NOTE.TXT");
        tree.file("c/docs/" + HOSTILE_NAME);
        tree.file("c/docs/" + HOSTILE_WORD);
        tree.file("c/My Dir/A B; $(touch PWNED).TXT");
        tree.dir("d/Work");
        map_drives("C=@/c;D=@/d", "c");
    }

    void expect_nothing_else_ran() const
    {
        for (const char *where : {"PWNED", "PWNED2", "c/PWNED", "c/PWNED2"})
            EXPECT_FALSE(std::filesystem::exists(tree.host(where))) << where;
    }

    // The arguments the recorder got, in brackets.
    std::vector<std::string> arguments(const std::vector<std::string> &record) const
    {
        return record.size() < 3 ? std::vector<std::string>{"<no record>"}
                                 : std::vector<std::string>(record.begin() + 3, record.end());
    }
};

TEST_F(StartSession, DrivePathArgumentArrivesAsOneArgumentInItsOwnSession)
{
    const std::string argument = "C:\\DOCS\\" + HOSTILE_NAME;
    ASSERT_EQ(start("C:\\BIN\\REC", argument.c_str()), NO_ERROR);
    const std::vector<std::string> record = wait_for_record();
    ASSERT_GE(record.size(), 3u);
    EXPECT_EQ(static_cast<USHORT>(std::stol(record[0])), pid);
    EXPECT_EQ(session_of(record[1]), std::stol(record[0])); // leads a session of its own
    EXPECT_EQ(sid, pid);
    EXPECT_EQ(arguments(record), std::vector<std::string>{concat("[", real(tree.host("c/docs/" + HOSTILE_NAME)), "]")});
    expect_nothing_else_ran();
}

// The short record of an independent session ends after TermQ: the fields
// past it hold whatever the caller's memory held, and are never read.
TEST_F(StartSession, AShortRecordStartsAnIndependentSessionAndNothingPastItIsRead)
{
    STARTDATA sd;
    memset(&sd, 0xA5, sizeof sd);
    sd.Length = 24;
    sd.Related = 0;
    sd.FgBg = 0;
    sd.TraceOpt = 0;
    sd.PgmTitle = "Record";
    sd.PgmName = "C:\\BIN\\REC";
    sd.PgmInputs = "one";
    sd.TermQ = nullptr;
    ASSERT_EQ(DosStartSession(&sd, &sid, &pid), NO_ERROR);
    const std::vector<std::string> record = wait_for_record();
    ASSERT_GE(record.size(), 3u);
    EXPECT_EQ(session_of(record[1]), std::stol(record[0]));
    EXPECT_EQ(arguments(record), std::vector<std::string>{"[one]"});
    expect_nothing_else_ran();
}

TEST_F(StartSession, RunsInTheCurrentDirectoryOfTheCurrentDrive)
{
    ASSERT_EQ(DosSelectDisk(4), NO_ERROR);
    ASSERT_EQ(DosChDir("\\WORK", 0), NO_ERROR);
    ASSERT_EQ(start("C:\\BIN\\REC", ""), NO_ERROR);
    const std::vector<std::string> record = wait_for_record();
    ASSERT_GE(record.size(), 3u);
    EXPECT_EQ(record[2], real(tree.host("d/Work")));
}

struct ResolveCase {
    const char *what;
    const char *name;
    std::string inputs;
    const char *visual; // null: unset; "@" stands for the tree's root
    const char *editor;
    bool binOnPath;
    std::vector<std::string> args; // relative to the tree when they begin with "@/"
};

TEST_F(StartSession, ProgramNamesAndInputsResolveToTheHostProgram)
{
    const ResolveCase cases[] = {
        {"plain inputs split at blanks", "C:\\BIN\\REC", " one  two ", nullptr, nullptr, false, {"one", "two"}},
        {".EXE dropped from a drive path", "C:\\BIN\\REC.EXE", "", nullptr, nullptr, false, {}},
        {".EXE dropped from a bare name on PATH", "REC.EXE", "x", nullptr, nullptr, true, {"x"}},
        {"a bare name on PATH in any letter case", "Rec", "X", nullptr, nullptr, true, {"X"}},
        {"the command processor's program in any letter case",
         "CMD.EXE",
         " /C REC Mixed",
         nullptr,
         nullptr,
         true,
         {"Mixed"}},
        {"E.EXE is $VISUAL with its words",
         "E.EXE",
         "C:\\DOCS\\NOTE.TXT",
         "@/c/bin/rec --wait",
         "no-such-editor",
         false,
         {"--wait", "@/c/docs/NOTE.TXT"}},
        {"E.EXE is $EDITOR without $VISUAL",
         "e.exe",
         "C:\\DOCS\\NOTE.TXT",
         nullptr,
         "rec -e",
         true,
         {"-e", "@/c/docs/NOTE.TXT"}},
        {"command processor with the editor and a drive path",
         "CMD.EXE",
         " /C E.EXE C:\\DOCS\\NOTE.TXT",
         "@/c/bin/rec --wait",
         nullptr,
         false,
         {"--wait", "@/c/docs/NOTE.TXT"}},
        {"command processor with the editor and a quoted drive path holding quotes",
         "CMD.EXE",
         " /C E.EXE " + quoted("C:\\DOCS\\" + HOSTILE_WORD),
         "@/c/bin/rec --wait",
         nullptr,
         false,
         {"--wait", "@/c/docs/" + HOSTILE_WORD}},
        {"command processor with the editor and a quoted drive path holding blanks and quotes",
         "CMD.EXE",
         " /C E.EXE " + quoted("C:\\DOCS\\" + HOSTILE_NAME),
         "@/c/bin/rec --wait",
         nullptr,
         false,
         {"--wait", "@/c/docs/" + HOSTILE_NAME}},
        {"command processor with the editor and a quoted drive path holding blanks",
         "CMD.EXE",
         " /C E.EXE \"C:\\MY DIR\\A B; $(touch PWNED).TXT\"",
         "@/c/bin/rec --wait",
         nullptr,
         false,
         {"--wait", "@/c/My Dir/A B; $(touch PWNED).TXT"}},
        {"command processor with a program by drive path",
         "cmd.exe",
         " /c C:\\BIN\\REC.EXE C:\\DOCS\\NOTE.TXT",
         nullptr,
         nullptr,
         false,
         {"@/c/docs/NOTE.TXT"}},
        {"command processor leaves other words to the shell",
         "CMD.EXE",
         " /C REC.EXE 'a b' c",
         nullptr,
         nullptr,
         true,
         {"a b", "c"}},
    };
    for (const ResolveCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(tree.host("record.txt"));
        auto set = [&](const char *name, const char *value) {
            if (value == nullptr) {
                unsetenv(name);
                return;
            }
            std::string text = value;
            if (text[0] == '@') text.replace(0, 1, tree.root());
            setenv(name, text.c_str(), 1);
        };
        set("VISUAL", c.visual);
        set("EDITOR", c.editor);
        setenv("PATH", ((c.binOnPath ? tree.host("c/bin") + ":" : std::string()) + original_path()).c_str(), 1);

        ASSERT_EQ(start(c.name, c.inputs.c_str()), NO_ERROR);
        std::vector<std::string> expected;
        for (const std::string &arg : c.args)
            expected.push_back("[" + (arg.rfind("@/", 0) == 0 ? real(tree.host(arg.substr(2))) : arg) + "]");
        EXPECT_EQ(arguments(wait_for_record()), expected);
        expect_nothing_else_ran();
    }
}

// With a display, the command processor's session runs in the user's
// terminal emulator; the recorder stands in for one here, so none opens.
TEST_F(StartSession, CommandProcessorRunsInTheUsersTerminalEmulator)
{
    setenv("DISPLAY", ":99", 1);
    setenv("TERMINAL", tree.host("c/bin/rec").c_str(), 1);
    ASSERT_EQ(start("CMD.EXE", " /C C:\\BIN\\REC C:\\DOCS\\NOTE.TXT"), NO_ERROR);
    const std::string program = real(tree.host("c/bin/rec"));
    const std::string note = real(tree.host("c/docs/NOTE.TXT"));
    EXPECT_EQ(arguments(wait_for_record()),
              (std::vector<std::string>{"[-e]", "[/bin/sh]", "[-c]", "['" + program + "' '" + note + "']"}));
}

// The intermediate child is reaped before the start returns, and the
// program itself is not our child: nothing is left to wait for.
TEST_F(StartSession, LeavesNoZombieChild)
{
    ASSERT_EQ(start("C:\\BIN\\REC", ""), NO_ERROR);
    ASSERT_FALSE(wait_for_record().empty());
    int status = 0;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    glob_t found{};
    ASSERT_EQ(glob("/proc/self/task/*/children", 0, nullptr, &found), 0);
    for (size_t i = 0; i < found.gl_pathc; ++i) {
        std::ifstream in(found.gl_pathv[i]);
        std::string children;
        std::getline(in, children);
        EXPECT_EQ(children, "") << found.gl_pathv[i];
    }
    globfree(&found);
}

} // namespace
