// The system menu of the search dialog in each edition, on the headless
// driver (a cell of 8 by 16 pixels, a screen of 1024 by 768): its standard
// items are enabled as they apply to the dialog as it is and as the
// edition's frame allows (2.21's has no sizing border), Move and Size move
// and size the dialog from the keyboard, and Shift+Escape opens the menu.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;

// The dialog stays open at start (MAXIMIZE) and makes no tones (QUIET);
// 2.21 starts minimised whatever the profile says, so every script first
// restores it, which leaves an open dialog as it is.
const std::string PROFILE = "browse\nedit\nMAXIMIZE\nQUIET\n";

struct Edition {
    const char *name;
    const char *program;
};

void PrintTo(const Edition &e, std::ostream *out) { *out << e.name; }

const Edition V430{"430", FOSSIK430}, V421{"421", FOSSIK421}, V221{"221", FOSSIK221};

Outcome run(const Edition &edition, const std::string &script)
{
    TempTree tree;
    tree.file("home/FOSSIK.PRO", PROFILE);
    return run_program(tree, {}, "restore\n" + script, {{}, std::chrono::milliseconds(30000), edition.program});
}

// The enabled standard items of each `sysmenu` printed, by their mnemonics
// in the menu's order: Restore R, Move M, Size S, Minimize N, Maximize X,
// Close C.
Lines enabled_items(const Outcome &r)
{
    const std::pair<const char *, char> items[] = {{"  32776 ", 'R'}, {"  32769 ", 'M'}, {"  32768 ", 'S'},
                                                   {"  32770 ", 'N'}, {"  32771 ", 'X'}, {"  32772 ", 'C'}};
    Lines out;
    for (const std::string &line : r.lines) {
        if (line.starts_with("sysmenu ")) out.emplace_back();
        for (const auto &[prefix, letter] : items)
            if (!out.empty() && line.starts_with(prefix) && !line.ends_with(" disabled")) out.back() += letter;
    }
    return out;
}

struct StatesCase {
    const char *name;
    Edition edition;
    std::string script;
    const char *enabled;
};

void PrintTo(const StatesCase &c, std::ostream *out) { *out << c.name; }

class SystemMenuStates : public testing::TestWithParam<StatesCase> {};

TEST_P(SystemMenuStates, EnableWhatApplies)
{
    const StatesCase &c = GetParam();
    Outcome r = run(c.edition, c.script + "sysmenu\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(enabled_items(r), Lines{c.enabled}) << testing::PrintToString(r.lines);
}

const std::string MINIMISED = "minimize\n", MAXIMISED = "menu 0x8003\n";

INSTANTIATE_TEST_SUITE_P(
    Editions, SystemMenuStates,
    testing::Values(StatesCase{"V430Normal", V430, "", "MSNXC"}, StatesCase{"V430Minimised", V430, MINIMISED, "RXC"},
                    StatesCase{"V430Maximised", V430, MAXIMISED, "RNC"}, StatesCase{"V421Normal", V421, "", "MSNXC"},
                    StatesCase{"V421Minimised", V421, MINIMISED, "RXC"},
                    StatesCase{"V421Maximised", V421, MAXIMISED, "RNC"},
                    // Maximize is disabled there, so the menu does not choose it.
                    StatesCase{"V221Normal", V221, "", "MNC"}, StatesCase{"V221Minimised", V221, MINIMISED, "RC"},
                    StatesCase{"V221AskedToMaximise", V221, MAXIMISED, "MNC"}),
    [](const testing::TestParamInfo<StatesCase> &info) { return std::string(info.param.name); });

struct Place {
    long x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const Place &) const = default;
};

void PrintTo(const Place &p, std::ostream *out) { *out << p.x << "," << p.y << " " << p.cx << "x" << p.cy; }

// Every `place` printed.
std::vector<Place> places(const Outcome &r)
{
    std::vector<Place> out;
    for (const std::string &line : r.starting("place ")) {
        std::istringstream in(line.substr(6));
        Place p;
        char times = 0;
        in >> p.x >> p.y >> p.cx >> times >> p.cy;
        out.push_back(p);
    }
    return out;
}

Place moved(Place p, long dx, long dy)
{
    p.x += dx;
    p.y += dy;
    return p;
}

Place grown(Place p, long dcx, long dcy)
{
    p.cx += dcx;
    p.cy += dcy;
    return p;
}

class MoveAndSize : public testing::TestWithParam<Edition> {};

// The dialog lies partly below the screen's bottom-left corner where the
// template puts it, so it goes right and up: a cell a key.
TEST_P(MoveAndSize, FromTheKeyboard)
{
    const bool sizable = std::string(GetParam().name) != "221";
    Outcome r = run(GetParam(), "place\n"
                                "menu 0x8001\nkey Right Right Up\nkey Enter\nplace\n"
                                "menu 0x8001\nkey Right\nkey Escape\nplace\n"
                                "menu 0x8000\nkey Right Right Up\nkey Enter\nplace\n"
                                "menu 0x8000\nkey Up\nkey Escape\nplace\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<Place> got = places(r);
    ASSERT_EQ(got.size(), 5u) << testing::PrintToString(r.lines);
    const Place start = got[0], after_move = moved(start, 16, 16);
    const Place after_size = sizable ? grown(after_move, 16, 16) : after_move;
    EXPECT_EQ(got[1], after_move) << "Move, two cells right and one up";
    EXPECT_EQ(got[2], after_move) << "Escape undid the move that followed";
    EXPECT_EQ(got[3], after_size) << (sizable ? "Size, two cells wider and one taller" : "Size is disabled");
    EXPECT_EQ(got[4], after_size) << "Escape undid the size that followed";
    EXPECT_TRUE(r.starting("error").empty()) << testing::PrintToString(r.lines);
}

INSTANTIATE_TEST_SUITE_P(Editions, MoveAndSize, testing::Values(V430, V421, V221),
                         [](const testing::TestParamInfo<Edition> &info) {
                             return std::string("V") + info.param.name;
                         });

// Shift+Escape opens the menu, its mnemonic A then chooses About; a bare
// Escape still minimises the dialog.
TEST(SystemMenuKey, ShiftEscapeOpensTheMenuInEveryEdition)
{
    for (const Edition &edition : {V430, V421, V221}) {
        SCOPED_TRACE(edition.name);
        Outcome opened = run(edition, "key Shift+Escape\nkey a\n");
        EXPECT_EQ(opened.starting("msgbox \"FOSSIK Notice\"").size(), 1u) << testing::PrintToString(opened.lines);
        Outcome escaped = run(edition, "key Escape\ndump\n");
        EXPECT_EQ(escaped.starting("msgbox").size(), 0u);
        ASSERT_FALSE(escaped.dump().empty());
        EXPECT_TRUE(escaped.dump()[0].find(" minimized ") != std::string::npos) << escaped.dump()[0];
    }
}

} // namespace
