// crt::system: ERASE and DEL remove exactly the files named, whatever their
// names hold, and expand only the user's own wildcards; other commands reach
// the shell with drive paths as single arguments, wherever a path stands,
// and answer their exit status.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "crt.h"
#include "tree.h"

namespace {

// Names that a shell given them unquoted would split, expand or run.
// Sentinels beside them are what a naive expansion would delete instead.
const char *const NASTY_NAMES[] = {
    "a b.txt", "it's.txt", "q\"uote.txt", "x;touch SENT", "$(touch SENT)", "`touch SENT`", "new\nline",
};
const char *const SENTINELS[] = {"a", "b.txt", "new", "line", "x"};

// A path as the program writes it into a command: in double quotes, each "
// in it doubled.
std::string quoted(const std::string &path)
{
    std::string text = "\"";
    for (char c : path)
        text += c == '"' ? std::string(2, c) : std::string(1, c);
    return text + "\"";
}

// Records each argument in brackets, then "--", in log.txt at the tree's root.
constexpr char PROBE[] =
    "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"${0%/c/bin/probe}/log.txt\"\n"
    "echo -- >> \"${0%/c/bin/probe}/log.txt\"\n";

// The process's standard output into a file until restored: what the
// program prints and what its commands print.
class StdoutInto {
public:
    explicit StdoutInto(const std::string &path)
    {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0) return;
        dup2(file, STDOUT_FILENO);
        close(file);
        redirected_ = true;
    }
    ~StdoutInto() { restore(); }
    StdoutInto(const StdoutInto &) = delete;
    StdoutInto &operator=(const StdoutInto &) = delete;

    // False when the file could not be opened.
    bool redirected() const { return redirected_; }
    void restore()
    {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }

private:
    int saved_ = -1;
    bool redirected_ = false;
};

class CrtSystem : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        tree.dir("c/dir");
        map_drives("C=@/c", "c");
    }

    void make_nasty_files() const
    {
        for (const char *name : NASTY_NAMES)
            tree.file(std::string("c/dir/") + name, std::string("in ") + name);
        for (const char *name : SENTINELS)
            tree.file(std::string("c/dir/") + name, "sentinel");
    }

    // C:\bin\probe, which records its arguments.
    void make_probe() const
    {
        tree.file("c/bin/probe", PROBE);
        std::filesystem::permissions(tree.host("c/bin/probe"), std::filesystem::perms::owner_all);
    }

    // Every file and directory under the tree, relative to it.
    std::set<std::string> everything() const
    {
        std::set<std::string> paths;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(tree.root()))
            paths.insert(std::filesystem::relative(entry.path(), tree.root()).string());
        return paths;
    }
};

TEST_F(CrtSystem, EraseAndDelRemoveExactlyTheNamedFile)
{
    for (const char *verb : {"ERASE", "del", "START /C DEL", "start erase"}) {
        for (const char *name : NASTY_NAMES) {
            SCOPED_TRACE(std::string(verb) + " " + name);
            make_nasty_files();
            std::set<std::string> expected = everything();
            expected.erase(std::string("c/dir/") + name);
            const std::string command = std::string(verb) + " " + quoted(std::string("C:\\dir\\") + name);
            EXPECT_EQ(crt::system(command.c_str()), 0);
            EXPECT_EQ(everything(), expected);
        }
    }
}

TEST_F(CrtSystem, QuotedDrivePathReachesTheShellAsOneArgument)
{
    make_nasty_files();
    for (const char *name : NASTY_NAMES) {
        SCOPED_TRACE(name);
        std::set<std::string> expected = everything();
        expected.insert("c/dir/out.txt");
        const std::string command = "cat " + quoted(std::string("C:\\dir\\") + name) + " > C:\\DIR\\out.txt";
        EXPECT_EQ(crt::system(command.c_str()), 0);
        EXPECT_EQ(tree.read("c/dir/out.txt"), std::string("in ") + name);
        EXPECT_EQ(everything(), expected);
        unlink(tree.host("c/dir/out.txt").c_str());
    }
}

// A drive the host does not know is quoted all the same.
TEST_F(CrtSystem, UnknownDrivePathStaysOneArgument)
{
    EXPECT_EQ(crt::system("echo Q:\\x$HOME`touch${IFS}SENT` > C:\\dir\\out.txt"), 0);
    EXPECT_EQ(tree.read("c/dir/out.txt"), "Q:\\x$HOME`touch${IFS}SENT`\n");
    EXPECT_FALSE(std::filesystem::exists(tree.host("c/SENT")));
}

TEST_F(CrtSystem, EraseExpandsWildcardsAndAnswersWhetherAllWent)
{
    struct Case {
        const char *command;
        int status;
        std::set<std::string> removed;
    };
    const Case cases[] = {
        {"ERASE C:\\dir\\*.TXT", 0, {"c/dir/a.txt", "c/dir/b.txt"}},
        {"del ?.log", 0, {"c/dir/c.log"}},
        {"ERASE \\dir\\sub\\*", 0, {"c/dir/sub/d.txt"}},
        {"ERASE C:\\dir\\a.txt b.TXT", 0, {"c/dir/a.txt", "c/dir/b.txt"}},
        {"ERASE C:\\dir\\*.none", 1, {}},
        {"ERASE C:\\dir\\a.txt C:\\dir\\missing.txt", 1, {"c/dir/a.txt"}},
        {"ERASE C:\\dir\\sub", 1, {}},
        {"ERASE Q:\\a.txt", 1, {}},
        {"ERASE", 1, {}},
        // Only the whole first word is the internal command.
        {"DELETE C:\\dir\\a.txt 2>/dev/null", 127, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        for (const char *name : {"a.txt", "b.txt", "c.log", "sub/d.txt"})
            tree.file(std::string("c/dir/") + name);
        ASSERT_EQ(DosChDir("\\dir", 0), NO_ERROR);
        std::set<std::string> expected = everything();
        for (const std::string &path : c.removed)
            expected.erase(path);
        EXPECT_EQ(crt::system(c.command), c.status);
        EXPECT_EQ(everything(), expected);
    }
}

TEST_F(CrtSystem, AnswersTheCommandsExitStatus)
{
    struct Case {
        const char *command;
        int status;
    };
    const Case cases[] = {
        {"true", 0},
        {"exit 3", 3},
        {"false || exit 200", 200},
        {"kill -TERM $$", 128 + 15},
        {"no-such-command-here 2>/dev/null", 127},
        {"", 0},
        {" \t  ", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(crt::system(c.command), c.status);
    }
}

// The command writes to the program's own standard output, after what the
// program wrote before it.
TEST_F(CrtSystem, CommandOutputGoesWhereTheProgramsGoes)
{
    StdoutInto into(tree.host("stdout.txt"));
    ASSERT_TRUE(into.redirected());

    std::printf("before\n");
    const int status = crt::system("echo from the command");
    std::printf("after\n");

    into.restore();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tree.read("stdout.txt"), "before\nfrom the command\nafter\n");
}

// A selected file named "*" once took its whole directory with it, "q?" took
// qa and qb, and a quoted "a*b" took aXb: only the user's unquoted * and ?
// in a last component are wildcards.
TEST_F(CrtSystem, EraseExpandsOnlyTheUsersOwnWildcards)
{
    struct Case {
        const char *command;
        int status;
        std::set<std::string> removed;
    };
    const Case cases[] = {
        {"ERASE \"C:\\dir\\*\"", 0, {"c/dir/*"}},
        {"ERASE \"C:\\dir\\q?\"", 0, {"c/dir/q?"}},
        {"DEL \"C:\\dir\\a*b\"", 0, {"c/dir/a*b"}},
        {"ERASE C:\\dir\\\"q?\"", 0, {"c/dir/q?"}},
        {"ERASE C:\\\"dir\\*\"", 0, {"c/dir/*"}},
        {"ERASE C:\\dir\\\"a*\"*", 0, {"c/dir/a*b"}},
        {"ERASE \"C:\\dir\\*\" C:\\dir\\keep", 0, {"c/dir/*", "c/dir/keep"}},
        {"ERASE \"C:\\dir\\*.*\"", 1, {}},
        {"ERASE \"C:\\dir\\sub\\*\"", 1, {}},
        // The user's own wildcards.
        {"ERASE C:\\dir\\q?", 0, {"c/dir/q?", "c/dir/qa", "c/dir/qb"}},
        {"ERASE C:\\dir\\a*b", 0, {"c/dir/a*b", "c/dir/aXb"}},
        {"ERASE C:\\dir\\*",
         0,
         {"c/dir/*", "c/dir/q?", "c/dir/qa", "c/dir/qb", "c/dir/a*b", "c/dir/aXb", "c/dir/keep"}},
        {"ERASE C:\\dir\\*.*",
         0,
         {"c/dir/*", "c/dir/q?", "c/dir/qa", "c/dir/qb", "c/dir/a*b", "c/dir/aXb", "c/dir/keep"}},
        // A wildcard in a directory part is that directory's name.
        {"ERASE C:\\d?r\\keep", 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        for (const char *name : {"*", "q?", "qa", "qb", "a*b", "aXb", "keep", "sub/*x", "sub/inner"})
            tree.file(std::string("c/dir/") + name);
        std::set<std::string> expected = everything();
        for (const std::string &path : c.removed)
            expected.erase(path);
        EXPECT_EQ(crt::system(c.command), c.status);
        EXPECT_EQ(everything(), expected);
    }
}

struct Position {
    const char *command; // {P} is the path as the program writes it, in quotes
    const char *log;     // {H} is the file's host path, {D} its drive path
};

// Names that would run, split, expand or redirect if the shell read them, in
// every place the File Command dialog can put a path. Each command must give
// the probe exactly the file's path, and create nothing.
TEST_F(CrtSystem, APathReachesTheProgramAsItIsWhereverItStands)
{
    const char *const names[] = {
        "$(touch canary)",
        "`touch canary`",
        "x;touch canary",
        "a&touch canary&wait",
        "p|touch canary",
        "r>canary",
        "q\"uote",
        "\";touch canary;\"",
        "it's",
        "';touch canary;'",
        "$(touch${IFS}canary)",
        "*",
        "sp ace",
        "-n",
        "back\\slash",
        "new\nline",
    };
    const Position positions[] = {
        {"C:\\bin\\probe {P} ", "[{H}]\n--\n"},
        {"C:\\bin\\probe x{P} y", "[x{H}]\n[y]\n--\n"},
        {"C:\\bin\\probe '{P}'y", "[{H}y]\n--\n"},
        {"C:\\bin\\probe '{P}'", "[{H}]\n--\n"},
        {"C:\\bin\\probe 'a {P} b'", "[a {H} b]\n--\n"},
        {"C:\\bin\\probe \\{P} ", "[\\{H}]\n--\n"},
        {"C:\\bin\\probe ${P} ", "[${H}]\n--\n"},
        {"C:\\bin\\probe {P} ; C:\\bin\\probe B", "[{H}]\n--\n[B]\n--\n"},
        {"C:\\bin\\probe {P} && C:\\bin\\probe B", "[{H}]\n--\n[B]\n--\n"},
        {"C:\\bin\\probe 2>{P} dev/null", "[dev/null]\n--\n"},
        {": $(C:\\bin\\probe {P} )", "[{H}]\n--\n"},
    };
    make_probe();
    for (const char *name : names) {
        tree.file(std::string("c/dir/") + name, "x");
        // The list shows a backslash or a control byte in a name as "?".
        std::string shown = name;
        for (char &c : shown)
            if (c == '\\' || c == '\n') c = '?';
        const std::string drivePath = "C:\\dir\\" + shown;
        for (const Position &p : positions) {
            std::string command = p.command;
            command.replace(command.find("{P}"), 3, quoted(drivePath));
            SCOPED_TRACE(command);
            std::string log = p.log;
            if (size_t at = log.find("{H}"); at != std::string::npos) log.replace(at, 3, tree.host("c/dir/") + name);
            unlink(tree.host("log.txt").c_str());
            EXPECT_EQ(crt::system(command.c_str()), 0);
            EXPECT_EQ(std::filesystem::exists(tree.host("log.txt")) ? tree.read("log.txt") : "<no log>", log);
            for (const std::string &path : everything())
                EXPECT_NE(std::filesystem::path(path).filename(), "canary") << path;
        }
    }
}

// Two names that show alike in the list: a path naming them must leave both
// alone, and the command must not run at all. Needs the layer's stand-ins.
TEST_F(CrtSystem, APathThatNamesTwoFilesThatShowAlikeActsOnNeither)
{
    tree.file("c/dir/t\x01", "one");
    tree.file("c/dir/t\x02", "two");
    make_probe();
    const std::set<std::string> before = everything();
    for (const char *command : {"ERASE \"C:\\dir\\t?\"", "DEL C:\\dir\\t?", "ERASE C:\\dir\\t*",
                                "C:\\bin\\probe \"C:\\dir\\t?\"", "C:\\bin\\probe x\"C:\\dir\\t?\" > C:\\dir\\out"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(crt::system(command), 0);
        EXPECT_EQ(everything(), before);
    }
}

// A name with a control byte or a backslash is listed with "?" in its place;
// ERASE on that shown path removes that file and no look-alike path. Needs
// the layer's stand-ins.
TEST_F(CrtSystem, EraseOnAShownNameRemovesTheFileItShows)
{
    struct Case {
        const char *name;
        const char *shown;
        std::vector<const char *> decoys;
    };
    const Case cases[] = {
        {"new\nline", "new?line", {"new", "line", "newXline"}},
        {"k\\m", "k?m", {"k/m", "kXm"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        tree.file(std::string("c/dir/") + c.name);
        for (const char *decoy : c.decoys)
            tree.file(std::string("c/dir/") + decoy);
        std::set<std::string> expected = everything();
        expected.erase(std::string("c/dir/") + c.name);
        EXPECT_EQ(crt::system(("ERASE " + quoted(std::string("C:\\dir\\") + c.shown)).c_str()), 0);
        EXPECT_EQ(everything(), expected);
    }
}

// As an ordinary user ERASE removed a file of mode 0444 and answered 0, while
// the find reports it read-only. The read-only files are decoys that such an
// ERASE destroys; the writable one beside them must still go.
class CrtReadOnly : public CrtSystem {
protected:
    static constexpr uid_t NOBODY = 65534;
    // A command that takes longer than this has hung; its process ends.
    static constexpr unsigned CHILD_SECONDS = 10;

    void SetUp() override
    {
        CrtSystem::SetUp();
        tree.file("c/dir/a-ro.txt", "read-only a");
        tree.file("c/dir/b-rw.txt", "writable");
        tree.file("c/dir/c-ro.txt", "read-only c");
        chmod(tree.host("c/dir/a-ro.txt").c_str(), 0444);
        chmod(tree.host("c/dir/c-ro.txt").c_str(), 0444);
        // The user without privileges owns the tree, as a user owns a home.
        if (geteuid() == 0) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(tree.root()))
                lchown(entry.path().c_str(), NOBODY, NOBODY);
            lchown(tree.root().c_str(), NOBODY, NOBODY);
        }
    }

    struct Run {
        int status = -1;
        std::vector<std::string> said; // on standard error, line by line
        bool skipped = false;
    };

    // The command as a user without privileges, who may not write a file of
    // mode 0444, with its standard error into a file opened beforehand.
    Run run_unprivileged_command(const char *command) const
    {
        Run run;
        const std::string said = out.host("said"), status = out.host("status");
        const int saidFd = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int statusFd = open(status.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_TRUE(saidFd >= 0 && statusFd >= 0);
        const int result = run_unprivileged([&] {
            alarm(CHILD_SECONDS);
            if (dup2(saidFd, STDERR_FILENO) < 0) return false;
            const int rc = crt::system(command);
            return dprintf(statusFd, "%d", rc) > 0;
        });
        close(saidFd);
        close(statusFd);
        if (result == 2) {
            run.skipped = true;
            return run;
        }
        EXPECT_EQ(result, 0) << "the command did not run to its end";
        const std::string text = out.read("status");
        if (!text.empty()) run.status = std::stoi(text);
        std::istringstream lines(out.read("said"));
        for (std::string line; std::getline(lines, line);)
            run.said.push_back(line);
        return run;
    }

    TempTree out;
};

TEST_F(CrtReadOnly, EraseAndDelRefuseReadOnlyFilesAndSaySo)
{
    struct Case {
        const char *command;
        int status;
        std::set<std::string> removed;
        std::vector<std::string> said;
    };
    const std::string aDenied = "Access denied: C:\\dir\\a-ro.txt is read-only";
    const std::string aPassed = "Passed over C:\\dir\\a-ro.txt: it is read-only";
    const std::string cPassed = "Passed over C:\\dir\\c-ro.txt: it is read-only";
    const Case cases[] = {
        {"ERASE C:\\dir\\a-ro.txt", ERROR_ACCESS_DENIED, {}, {aDenied}},
        {"del \"C:\\dir\\a-ro.txt\"", ERROR_ACCESS_DENIED, {}, {aDenied}},
        {"START /C DEL C:\\dir\\a-ro.txt", ERROR_ACCESS_DENIED, {}, {aDenied}},
        {"ERASE C:\\dir\\a-ro.txt C:\\dir\\b-rw.txt", ERROR_ACCESS_DENIED, {"c/dir/b-rw.txt"}, {aDenied}},
        // A wildcard passes over each read-only file and still removes the others.
        {"ERASE C:\\dir\\*.txt", 0, {"c/dir/b-rw.txt"}, {aPassed, cPassed}},
        {"DEL C:\\dir\\*", 0, {"c/dir/b-rw.txt"}, {aPassed, cPassed}},
        {"start erase C:\\dir\\?-r?.txt", 0, {"c/dir/b-rw.txt"}, {aPassed, cPassed}},
        {"ERASE C:\\dir\\*-ro.txt", ERROR_ACCESS_DENIED, {}, {aPassed, cPassed}},
        // A file that was never there is no access denied.
        {"ERASE C:\\dir\\missing.txt", 1, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        std::set<std::string> expected = everything();
        for (const std::string &path : c.removed)
            expected.erase(path);

        const Run run = run_unprivileged_command(c.command);
        if (run.skipped) GTEST_SKIP() << "no user without privileges to run as";
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.said, c.said);
        EXPECT_EQ(everything(), expected);
        EXPECT_EQ(tree.read("c/dir/a-ro.txt"), "read-only a");
        EXPECT_EQ(tree.read("c/dir/c-ro.txt"), "read-only c");

        tree.file("c/dir/b-rw.txt", "writable");
        if (geteuid() == 0) lchown(tree.host("c/dir/b-rw.txt").c_str(), NOBODY, NOBODY);
    }
}

// Whoever runs it (root may write any file), DEL removes a file exactly when
// the find reports it writable.
TEST_F(CrtReadOnly, DelAgreesWithTheFindsReadOnlyAttribute)
{
    for (const char *name : {"a-ro.txt", "b-rw.txt"}) {
        SCOPED_TRACE(name);
        const std::string drivePath = std::string("C:\\dir\\") + name;
        const std::vector<FILEFINDBUF> found = find_entries(drivePath.c_str(), FILE_NORMAL);
        ASSERT_EQ(found.size(), 1U);
        const bool readOnly = (found[0].attrFile & FILE_READONLY) != 0;
        EXPECT_EQ(crt::system(("DEL " + drivePath).c_str()), readOnly ? ERROR_ACCESS_DENIED : 0);
        EXPECT_EQ(std::filesystem::exists(tree.host(std::string("c/dir/") + name)), readOnly);
    }
}

} // namespace

namespace {

// Commands that find their programs on PATH, the tree's C:\bin first, and
// sessions that no terminal emulator can take.
class CrtCommands : public CrtSystem {
protected:
    void SetUp() override
    {
        CrtSystem::SetUp();
        for (const char *name : {"PATH", "DISPLAY", "TERMINAL"})
            if (const char *value = std::getenv(name)) saved_.emplace_back(name, value);
        unsetenv("DISPLAY");
        unsetenv("TERMINAL");
        const char *path = std::getenv("PATH");
        setenv("PATH", (tree.host("c/bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
        make_probe();
    }
    void TearDown() override
    {
        for (const char *name : {"PATH", "DISPLAY", "TERMINAL"})
            unsetenv(name);
        for (const auto &[name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
        CrtSystem::TearDown();
    }

    // The probe's log once a started session has written it; "<no log>"
    // after a generous bound.
    std::string wait_for_log() const
    {
        for (int tries = 0; tries < 1000 && !std::filesystem::exists(tree.host("log.txt")); ++tries)
            usleep(10 * 1000);
        return std::filesystem::exists(tree.host("log.txt")) ? tree.read("log.txt") : "<no log>";
    }

    // Until a session has removed the file, within a generous bound.
    void wait_until_gone(const std::string &relative) const
    {
        for (int tries = 0; tries < 1000 && std::filesystem::exists(tree.host(relative)); ++tries)
            usleep(10 * 1000);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// START once ran as a host command and failed; a session of its own that
// the command processor waits for would hold the window thread too.
TEST_F(CrtCommands, StartRunsTheCommandInASessionOfItsOwnWithoutWaiting)
{
    const std::string out = tree.host("stdout.txt");
    for (const char *start : {"START /C", "start /c", "Start"}) {
        SCOPED_TRACE(start);
        unlink(tree.host("log.txt").c_str());
        StdoutInto into(out);
        ASSERT_TRUE(into.redirected());
        const int status = crt::system((std::string(start) + " sleep 1 ; echo seen ; probe Done").c_str());
        const bool loggedAtOnce = std::filesystem::exists(tree.host("log.txt"));
        into.restore();

        EXPECT_EQ(status, 0);
        EXPECT_FALSE(loggedAtOnce);
        int reaped = 0;
        errno = 0;
        EXPECT_EQ(waitpid(-1, &reaped, WNOHANG), -1); // nothing is left to reap
        EXPECT_EQ(errno, ECHILD);
        EXPECT_EQ(wait_for_log(), "[Done]\n--\n");
        // A detached session's output goes nowhere.
        EXPECT_EQ(tree.read("stdout.txt"), "");
    }
}

TEST_F(CrtCommands, StartGivesTheSessionEachPathAsItIs)
{
    make_nasty_files();
    for (const char *name : NASTY_NAMES) {
        SCOPED_TRACE(name);
        unlink(tree.host("log.txt").c_str());
        std::set<std::string> expected = everything();
        expected.erase(std::string("c/dir/") + name);
        expected.insert("log.txt");
        const std::string path = quoted(std::string("C:\\dir\\") + name);
        EXPECT_EQ(crt::system(("START /C probe " + path + " && rm " + path).c_str()), 0);
        EXPECT_EQ(wait_for_log(), "[" + tree.host("c/dir/") + name + "]\n--\n");
        wait_until_gone(std::string("c/dir/") + name);
        EXPECT_EQ(everything(), expected);
    }
}

TEST_F(CrtCommands, StartAnswersWhyItCouldNotStart)
{
    tree.file("c/dir/plain.txt");
    tree.file("c/dir/t\x01");
    tree.file("c/dir/t\x02");
    const struct {
        const char *command;
        int status;
    } cases[] = {
        {"START /C no-such-program x", ERROR_FILE_NOT_FOUND},
        {"START /C C:\\dir\\plain.txt", ERROR_ACCESS_DENIED},
        {"START /C", ERROR_INVALID_PARAMETER},
        {"start", ERROR_INVALID_PARAMETER},
        {"START /C probe \"C:\\dir\\t?\"", ERROR_INVALID_NAME},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(crt::system(c.command), c.status);
    }
    usleep(300 * 1000); // a started probe logs within milliseconds
    EXPECT_FALSE(std::filesystem::exists(tree.host("log.txt")));
}

// "ECHO @" in a typed command once reached the shell as a program ECHO that
// the host does not have.
TEST_F(CrtCommands, TheFirstWordsProgramIsFoundInAnyLetterCase)
{
    const struct {
        const char *command;
        int status;
        const char *log;
    } cases[] = {
        {"PROBE A b", 0, "[A]\n[b]\n--\n"},
        {"Probe.EXE x", 0, "[x]\n--\n"},
        {"PROBE>C:\\dir\\Out", 0, "--\n"},
        // Only the first word names a program so.
        {"PROBE ; PROBE y 2>/dev/null", 127, "--\n"},
        // A quoted name is the name as it is.
        {"\"PROBE\" x 2>/dev/null", 127, "<no log>"},
        {"PROBE$IFS 2>/dev/null", 127, "<no log>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        unlink(tree.host("log.txt").c_str());
        EXPECT_EQ(crt::system(c.command), c.status);
        EXPECT_EQ(std::filesystem::exists(tree.host("log.txt")) ? tree.read("log.txt") : "<no log>", c.log);
    }
    EXPECT_EQ(crt::system("ECHO Mixed \"C:\\dir\\Case\" > C:\\dir\\echo.txt"), 0);
    EXPECT_EQ(tree.read("c/dir/echo.txt"), "Mixed " + tree.host("c/dir/Case") + "\n");
}

} // namespace
