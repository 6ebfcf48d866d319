// What the layer's file-service tests share: drives mapped onto a tree, and
// the entries of a search.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doscalls.h"
#include "temptree.h"
#include "unprivileged.h"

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
