// Where the right button is let go at the end of a drag from the real
// program: over the dialog's own controls or an empty area of it the drag
// ends silently, over the bare root or a window that refuses the refusal
// message shows, and over a window that takes the file, left of and below
// the dialog, the file arrives. The pointer leaves the drag's shape in every
// case, and no drop reaches any other window.
#include "await.h"
#include "drag_fixture.h"

namespace {

constexpr int LIST_BOX = 110;
constexpr int SEARCH_BUTTON = 1;
// Right of the option boxes, where no control lies.
constexpr DialogItem EMPTY_SPOT = {0, "empty spot", 300, 150, 4, 8};

enum class Where { ListBox, Button, EmptySpot, Root, Refuser, Taker };
enum class Outcome { Silent, Refused, Dropped };

struct ReleaseCase {
    const char *name;
    Where where;
    Outcome outcome;
};

const ReleaseCase RELEASE_CASES[] = {
    {"OverTheListBox", Where::ListBox, Outcome::Silent},
    {"OverAButton", Where::Button, Outcome::Silent},
    {"OverAnEmptySpotOfTheDialog", Where::EmptySpot, Outcome::Silent},
    {"OverTheRoot", Where::Root, Outcome::Refused},
    {"OverAWindowThatRefuses", Where::Refuser, Outcome::Refused},
    {"OverAWindowLeftOfAndBelowThatTakesIt", Where::Taker, Outcome::Dropped},
};

void PrintTo(const ReleaseCase &c, std::ostream *out) { *out << c.name; }

class DragRelease : public DragFromDialog, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(DragRelease, EndsAsThePlaceTells)
{
    const ReleaseCase &c = GetParam();
    ASSERT_TRUE(find_and_select("my docs/a b.txt"));
    std::unique_ptr<Peer> taker = peer_at(left_below(), "taker", {"--receive"});
    std::unique_ptr<Peer> refuser = peer_at(right_below(), "refuser", {"--receive", "--answer", "0"});
    ASSERT_TRUE(taker && refuser);
    Click to{};
    switch (c.where) {
    case Where::ListBox: {
        // Below the one line.
        const RootRect list = list_place(*dialog);
        to = Click{list.centre_x(), list.bottom() - list.cy / 4};
        break;
    }
    case Where::Button:
        to = centre_of(*dialog, SEARCH_BUTTON);
        break;
    case Where::EmptySpot:
        to = Click{dialog->place_of(EMPTY_SPOT).centre_x(), dialog->place_of(EMPTY_SPOT).centre_y()};
        break;
    case Where::Root:
        to = on_root();
        break;
    case Where::Refuser:
        to = in(*refuser);
        break;
    case Where::Taker:
        to = in(*taker);
        break;
    }

    pointer.restart();
    ASSERT_TRUE(press());
    ASSERT_TRUE(pointer.await_changes(1));
    const unsigned long dragging = pointer.changes().front().serial;
    ASSERT_TRUE(move(Click{(from.x + to.x) / 2, (from.y + to.y) / 2}));
    ASSERT_TRUE(move(to));
    ASSERT_TRUE(release());
    switch (c.outcome) {
    case Outcome::Silent:
        EXPECT_TRUE(takes_a_click());
        EXPECT_EQ(shown(NOTICE_NAME), NO_WINDOW);
        break;
    case Outcome::Refused:
        EXPECT_NE(await_notice(), NO_WINDOW);
        break;
    case Outcome::Dropped:
        EXPECT_EQ(taker->await_line("drop "), dropped("C:\\my docs\\a b.txt")) << program_output();
        EXPECT_TRUE(takes_a_click());
        EXPECT_EQ(shown(NOTICE_NAME), NO_WINDOW);
        break;
    }
    EXPECT_TRUE(await([&] { return pointer.now().serial != dragging; })) << "the drag's pointer stays";
    // The program has handled the release: the dialog took a click, or
    // shows the refusal.
    if (c.outcome != Outcome::Dropped) {
        EXPECT_FALSE(dropped_before_close(*taker, "taker"));
    }
    EXPECT_FALSE(dropped_before_close(*refuser, "refuser"));
}

INSTANTIATE_TEST_SUITE_P(RightButton, DragRelease, testing::ValuesIn(RELEASE_CASES),
                         [](const testing::TestParamInfo<ReleaseCase> &info) { return info.param.name; });

} // namespace
