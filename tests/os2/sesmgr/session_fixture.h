// Sessions started from a tree mapped as drives: small shell scripts that
// record how they were run.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "doscalls.h"
#include "sesmgr.h"
#include "tree.h"

// The session id from the recorder's /proc stat line: the fourth field
// after the name.
pid_t session_of(const std::string &statLine);

// Sets the variable, or unsets it when value is null.
void set_or_unset(const char *name, const char *value);

class SessionTest : public DriveTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A script at a path of the tree that writes, into record.txt at the
    // tree's root, its process id, its /proc stat line, its working directory
    // and then each argument on a line of its own, in brackets.
    void recorder(const std::string &relative) const;
    // The record's lines once the script has written it; empty after a
    // generous bound.
    std::vector<std::string> wait_for_record() const;

    // PATH holds the tree's c/bin and the tools the recorder needs, and no
    // host program besides: no terminal emulator, no pager, no opener.
    void path_of_the_tree_only() const;

    // Starts a session with the program's own title.
    USHORT start(const char *name, const char *inputs);

    USHORT sid = 0;
    USHORT pid = 0;

private:
    std::vector<std::pair<std::string, std::string>> savedEnv_;
};
