// What the layer's file-service tests share: a tree made in a fresh
// temporary directory, drives mapped onto it, and a way to run a check as a
// user without privileges.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doscalls.h"

// A temporary directory, removed with everything in it at the end. Every
// directory in it can be passed through by every user.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    const std::string &root() const { return root_; }
    std::string host(const std::string &relative) const { return root_ + "/" + relative; }

    void dir(const std::string &relative) const;
    // Parent directories are made as needed.
    void file(const std::string &relative, const std::string &contents = "") const;
    // Last write and last access at a local time.
    void touch(const std::string &relative, int year, int month, int day, int hour, int minute, int second) const;
    void link(const std::string &target, const std::string &relative) const;
    void fifo(const std::string &relative) const;
    void socket(const std::string &relative) const;
    std::string read(const std::string &relative) const;

private:
    std::string root_;
};

// Each test gets its own tree, its own drive map and its own working
// directory; the process's working directory and environment come back
// afterwards.
class DriveTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets OS2_DRIVES (with "@" standing for the tree's root), enters cwd
    // (relative to the tree) and makes the layer read the map afresh.
    void map_drives(const std::string &map, const std::string &cwd = "");
    // The host's working directory.
    static std::string host_cwd();
    // The current directory of a drive as DosQCurDir gives it.
    static std::string cur_dir(USHORT drive = 0);
    static USHORT cur_disk();

    TempTree tree;

private:
    std::string savedCwd_;
    std::vector<std::pair<std::string, std::string>> savedEnv_;
};

// Every entry of a search, fetched one at a time into a full record.
std::vector<FILEFINDBUF> find_entries(const char *spec, USHORT mask);
std::vector<std::string> find_names(const char *spec, USHORT mask);

// Runs a check in a child process as a user without privileges: "nobody"
// (65534) when the tests run as root, who could enter any directory,
// otherwise the user itself. 0 when the check held, 1 when it did not, 2
// when the child could not drop its privileges, -1 when it did not exit.
int run_unprivileged(const std::function<bool()> &check);
