/*
 * Gives each test a controlled environment, scripts that record how they were run, and a short way
 * to start a session. A test writes a script with recorder, calls start, then reads the result
 * with wait_for_record. Script and test meet only in record.txt at the tree's root, so a test with
 * several starts must remove that file in between. SetUp saves the variables in SAVED and TearDown
 * puts them back.
 */
#include "session_fixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// A variable that a test changes must be listed here, or the change lasts into later tests.
const char *const SAVED[] = {"PATH", "VISUAL", "EDITOR", "PAGER", "DISPLAY", "TERMINAL"};

std::string host_tool(const char *name)
{
    for (const char *dir : {"/usr/bin/", "/bin/"})
        if (access((dir + std::string(name)).c_str(), X_OK) == 0) return dir + std::string(name);
    return name;
}

} // namespace

pid_t session_of(const std::string &statLine)
{
    // Starts after the last parenthesis because the name may itself hold blanks or parentheses.
    // From "12 (sh) S 1 12 12" it reads S, 1, 12 and 12, the last being the session.
    std::istringstream in(statLine.substr(statLine.rfind(')') + 1));
    std::string state;
    long parent = 0, group = 0, session = 0;
    in >> state >> parent >> group >> session;
    return static_cast<pid_t>(session);
}

void set_or_unset(const char *name, const char *value)
{
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

void SessionTest::SetUp()
{
    DriveTest::SetUp();
    for (const char *name : SAVED) {
        const char *value = std::getenv(name);
        if (value != nullptr) savedEnv_.emplace_back(name, value);
    }
    // No terminal emulator may open during the tests.
    unsetenv("DISPLAY");
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    unsetenv("PAGER");
}

void SessionTest::TearDown()
{
    // Unsets every name first, since one that was unset before the test has no entry in savedEnv_.
    for (const char *name : SAVED)
        unsetenv(name);
    for (const auto &[name, value] : savedEnv_)
        setenv(name.c_str(), value.c_str(), 1);
    DriveTest::TearDown();
}

void SessionTest::recorder(const std::string &relative) const
{
    const std::string record = tree.host("record.txt");
    // Written under another name and then moved, so a reader never sees half a record. The stat
    // line already ends in a newline, so the bare echo leaves a blank line that wait_for_record
    // drops; arguments therefore begin at index 3, and an empty one survives as "[]".
    tree.file(relative, "#!/bin/sh\n"
                        "out='" +
                            record +
                            "'\n"
                            "{ echo $$; cat /proc/$$/stat; echo; pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
                            "done; } > \"$out.part\"\n"
                            "mv \"$out.part\" \"$out\"\n");
    std::filesystem::permissions(tree.host(relative),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec);
}

std::vector<std::string> SessionTest::wait_for_record() const
{
    const std::string record = tree.host("record.txt");
    // 3000 tries of 10 ms give about 30 seconds before an empty result.
    for (int tries = 0; tries < 3000 && !std::filesystem::exists(record); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void SessionTest::path_of_the_tree_only() const
{
    tree.dir("tools");
    for (const char *tool : {"cat", "mv"})
        std::filesystem::create_symlink(host_tool(tool), tree.host("tools/" + std::string(tool)));
    setenv("PATH", (tree.host("c/bin") + ":" + tree.host("tools")).c_str(), 1);
}

USHORT SessionTest::start(const char *name, const char *inputs)
{
    // Zeroed, so the fields not set below are null or 0.
    STARTDATA sd{};
    sd.Length = sizeof sd;
    sd.Related = 1;
    sd.InheritOpt = 1;
    sd.PgmTitle = name;
    sd.PgmName = name;
    sd.PgmInputs = inputs;
    return DosStartSession(&sd, &sid, &pid);
}
