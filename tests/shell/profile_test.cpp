// ReadProfile: where the profile is found, and what each line does.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "profile.h"
#include "state.h"

namespace {

class Profile : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"DPATH", "PATH"}) {
            const char *value = getenv(name);
            saved_.emplace_back(name, value ? value : "");
        }
        for (const char *dir : {"cwd", "data", "empty", "bin"})
            tree.dir(dir);
        map_drives("C=" + tree.root(), tree.host("cwd"));
        setenv("DPATH", tree.host("data").c_str(), 1);
        setenv("PATH", (tree.host("empty") + ":" + tree.host("bin")).c_str(), 1);
        restore_defaults();
        take_messages();
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
        restore_defaults();
    }
    static void restore_defaults()
    {
        strcpy(browsepgm, "E.EXE");
        strcpy(editpgm, "E.EXE");
        minflag = 1;
        noisy = 1;
    }

    TempTree tree;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

struct LinesCase {
    std::string contents;
    const char *browse;
    const char *edit;
    USHORT minimise;
    USHORT tones;
};

void PrintTo(const LinesCase &c, std::ostream *os) { *os << testing::PrintToString(c.contents); }

class ProfileLines : public Profile, public testing::WithParamInterface<LinesCase> {};

TEST_P(ProfileLines, SetTheProgramsAndSwitches)
{
    const LinesCase &c = GetParam();
    tree.file("cwd/FOSSIK.PRO", c.contents);
    ReadProfile(HWND_DESKTOP, profile);
    EXPECT_STREQ(browsepgm, c.browse);
    EXPECT_STREQ(editpgm, c.edit);
    EXPECT_EQ(minflag, c.minimise);
    EXPECT_EQ(noisy, c.tones);
    EXPECT_TRUE(take_messages().empty());
}

const std::string longline(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileLines,
    testing::Values(
        LinesCase{"* FOSSIK.PRO: browse program first, then the editor\r\nC:\\TOOLS\\VIEW.EXE\r\n"
                  "C:\\TOOLS\\WRITE.EXE\r\n* start open, no tones\r\nMAXIMIZE\r\nQuiet\r\n",
                  "C:\\TOOLS\\VIEW.EXE", "C:\\TOOLS\\WRITE.EXE", 0, 0},
        LinesCase{"", "E.EXE", "E.EXE", 1, 1}, LinesCase{"* only\n* comments\n", "E.EXE", "E.EXE", 1, 1},
        // Keywords take the program turns like any line.
        LinesCase{"MAXIMIZE\n", "MAXIMIZE", "E.EXE", 0, 1}, LinesCase{" QUIET\nQUIETLY\n", " QUIET", "QUIETLY", 1, 0},
        LinesCase{"a\nb\nquiet please\nmaximize it\n", "a", "b", 0, 0},
        LinesCase{longline + "\n", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "E.EXE", 1, 1},
        LinesCase{"ED\n", "ED", "E.EXE", 1, 1},
        // An empty first line keeps the browse program; the last line needs no line end.
        LinesCase{"\nmy editor", "E.EXE", "my editor", 1, 1}, LinesCase{"*x\n\n*y\n\nview\n", "E.EXE", "E.EXE", 1, 1}));

struct PlacesCase {
    bool cwd, data, bin;
    const char *found; // which profile is read, or null for none
};

void PrintTo(const PlacesCase &c, std::ostream *os)
{
    *os << (c.found ? c.found : "none");
}

class ProfilePlaces : public Profile, public testing::WithParamInterface<PlacesCase> {};

TEST_P(ProfilePlaces, AreTheCurrentDirectoryThenDpathThenPath)
{
    const PlacesCase &c = GetParam();
    if (c.cwd) tree.file("cwd/FOSSIK.PRO", "cwd\n");
    if (c.data) tree.file("data/fossik.pro", "data\n");
    if (c.bin) tree.file("bin/Fossik.Pro", "bin\n");
    ReadProfile(HWND_DESKTOP, profile);
    if (c.found) {
        EXPECT_STREQ(browsepgm, c.found);
        EXPECT_TRUE(take_messages().empty());
    } else {
        EXPECT_STREQ(browsepgm, "E.EXE");
        EXPECT_EQ(take_messages(), std::vector<std::string>{"Unable to read FOSSIK.PRO.  Using programmed defaults."});
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ProfilePlaces,
                         testing::Values(PlacesCase{true, true, true, "cwd"}, PlacesCase{false, true, true, "data"},
                                         PlacesCase{false, false, true, "bin"},
                                         PlacesCase{false, false, false, nullptr}));

} // namespace
