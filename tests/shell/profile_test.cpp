// ReadProfile: where the profile is found, and what each line does.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "concat.h"
#include "engine_fixture.h"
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
        reset_state();
        take_messages();
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
        reset_state();
    }

    TempTree tree;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

struct LinesCase {
    std::string contents;
    std::string browse;
    std::string edit;
    USHORT minimise;
    USHORT tones;
};

// Long contents by their ends and length, so that each case keeps a short name.
void PrintTo(const LinesCase &c, std::ostream *os)
{
    const std::string &text = c.contents;
    if (text.size() <= 60)
        *os << testing::PrintToString(text);
    else
        *os << testing::PrintToString(text.substr(0, 24)) << "..."
            << testing::PrintToString(text.substr(text.size() - 24)) << " (" << text.size() << " bytes)";
}

class ProfileLines : public Profile, public testing::WithParamInterface<LinesCase> {};

TEST_P(ProfileLines, SetTheProgramsAndSwitches)
{
    const LinesCase &c = GetParam();
    tree.file("cwd/FOSSIK.PRO", c.contents);
    ReadProfile(HWND_DESKTOP, profile);
    EXPECT_EQ(browsepgm, c.browse);
    EXPECT_EQ(editpgm, c.edit);
    EXPECT_EQ(minflag, c.minimise);
    EXPECT_EQ(noisy, c.tones);
    EXPECT_TRUE(take_messages().empty());
}

const std::string longline(100, 'x');
// A program name as it is kept: its first 61 characters.
const std::string x61(61, 'x');
// Where a read of 1023 bytes would have cut: what follows must not count as
// a line of its own.
const std::string piece(1023, 'x');

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileLines,
    testing::Values(
        LinesCase{"* FOSSIK.PRO: browse program first, then the editor\r\nC:\\TOOLS\\VIEW.EXE\r\n"
                  "C:\\TOOLS\\WRITE.EXE\r\n* start open, no tones\r\nMAXIMIZE\r\nQuiet\r\n",
                  "C:\\TOOLS\\VIEW.EXE", "C:\\TOOLS\\WRITE.EXE", 0, 0},
        LinesCase{"", "E.EXE", "E.EXE", 1, 1}, LinesCase{"* only\n* comments\n", "E.EXE", "E.EXE", 1, 1},
        // Keywords take the program turns like any line.
        LinesCase{"MAXIMIZE\n", "MAXIMIZE", "E.EXE", 0, 1}, LinesCase{" QUIET\nQUIETLY\n", " QUIET", "QUIETLY", 1, 0},
        LinesCase{"a\nb\nquiet please\nmaximize it\n", "a", "b", 0, 0}, LinesCase{longline + "\n", x61, "E.EXE", 1, 1},
        LinesCase{"ED\n", "ED", "E.EXE", 1, 1},
        // An empty first line keeps the browse program; the last line needs no line end.
        LinesCase{"\nmy editor", "E.EXE", "my editor", 1, 1}, LinesCase{"*x\n\n*y\n\nview\n", "E.EXE", "E.EXE", 1, 1},
        // A long line is one line, however long: the tail of a comment names
        // no program, the tail of a name neither, and no keyword in a tail
        // counts.
        LinesCase{"*" + piece + "decoy\nview\nedit\n", "view", "edit", 1, 1},
        LinesCase{piece + "decoy\nedit\n", x61, "edit", 1, 1},
        LinesCase{"view\nedit\n" + piece + "MAXIMIZE\n" + piece + "QUIET\n", "view", "edit", 1, 1},
        LinesCase{piece + "\nedit\n", x61, "edit", 1, 1},
        LinesCase{concat("*", std::string(200000, 'y'), "\nview\nedit"), "view", "edit", 1, 1},
        // A lone CR ends a line as LF and CR LF do, also at the end.
        LinesCase{"* comment\rview\redit\rMAXIMIZE\rquiet\r", "view", "edit", 0, 0},
        LinesCase{"view\r\nedit\rMAXIMIZE\nQUIET", "view", "edit", 0, 0}, LinesCase{"\rview\r", "E.EXE", "view", 1, 1},
        LinesCase{"*" + piece + "\rview\r" + piece + "\rMAXIMIZE\r", "view", x61, 0, 1}));

struct PlacesCase {
    bool cwd, data, bin;
    const char *found; // which profile is read, or null for none
};

void PrintTo(const PlacesCase &c, std::ostream *os) { *os << (c.found ? c.found : "none"); }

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
