// The pointer while a found file is dragged onto programs on the layer: the
// not-allowed shape over a window that refuses and over the bare root, the
// program shape over a window that takes the file, a change only when the
// answer changes, and the file arriving where the button is let go; alone
// on the display and in a window manager's frames. Neither program keeps a
// segment afterwards.
#include <algorithm>

#include "await.h"
#include "drag_fixture.h"
#include "segment_names.h"

namespace {

enum class Refuser { Root, Peer };

struct PointerCase {
    const char *name;
    const char *manager;
    Refuser refuser;
};

const PointerCase POINTER_CASES[] = {
    {"FromTheRoot", "alone", Refuser::Root},
    {"FromARefusingPeer", "alone", Refuser::Peer},
    {"FromTheRootUnderOpenbox", "openbox", Refuser::Root},
    {"FromARefusingPeerUnderOpenbox", "openbox", Refuser::Peer},
};

void PrintTo(const PointerCase &c, std::ostream *out) { *out << c.name; }

class DragPointer : public DragFromDialog, public testing::WithParamInterface<PointerCase> {
protected:
    // The pointer has changed so many times since the press, and no more.
    void expect_changes(size_t count)
    {
        ASSERT_TRUE(pointer.await_changes(count));
        EXPECT_EQ(pointer.changes().size(), count) << "the pointer changed while the answer stayed";
    }
};

TEST_P(DragPointer, ChangesOnlyWithTheAnswerAndTheFileArrives)
{
    const PointerCase &c = GetParam();
    ASSERT_TRUE(pointer.watching()) << "the X server has no XFixes";
    ASSERT_NO_FATAL_FAILURE(manage_with(c.manager));
    ASSERT_TRUE(find_and_select("docs/a.txt"));
    std::unique_ptr<Peer> taker = peer_at(left_below(), "taker", {"--receive"});
    ASSERT_TRUE(taker);
    std::unique_ptr<Peer> refuser;
    if (c.refuser == Refuser::Peer) {
        refuser = peer_at(right_below(), "refuser", {"--receive", "--answer", "0"});
        ASSERT_TRUE(refuser);
    }
    // A move over the refusing side; a peer tells when the program asked
    // it, the root cannot.
    auto refused_at = [&](int step) {
        const Click root = on_root();
        ASSERT_TRUE(move(refuser ? in(*refuser, step) : Click{root.x + 9 * step, root.y}));
        if (refuser) {
            ASSERT_FALSE(refuser->await_line("sent ").empty());
        }
    };
    auto taken_at = [&](int step) {
        ASSERT_TRUE(move(in(*taker, step)));
        ASSERT_FALSE(taker->await_line("sent ").empty());
    };

    pointer.restart();
    ASSERT_TRUE(press());
    ASSERT_NO_FATAL_FAILURE(expect_changes(1));
    for (int step : {0, 1})
        ASSERT_NO_FATAL_FAILURE(refused_at(step));
    for (int step : {0, 1, 2})
        ASSERT_NO_FATAL_FAILURE(taken_at(step));
    ASSERT_NO_FATAL_FAILURE(expect_changes(2));
    for (int step : {2, 3})
        ASSERT_NO_FATAL_FAILURE(refused_at(step));
    ASSERT_NO_FATAL_FAILURE(expect_changes(3));
    ASSERT_NO_FATAL_FAILURE(taken_at(3));
    ASSERT_NO_FATAL_FAILURE(expect_changes(4));
    const std::vector<PointerShape> shapes = pointer.changes();
    EXPECT_FALSE(shapes[0].same_picture(shapes[1])) << "refused and taken look alike";
    EXPECT_EQ(shapes[2].serial, shapes[0].serial) << "refused again, the pointer is not the refused one";
    EXPECT_EQ(shapes[3].serial, shapes[1].serial) << "taken again, the pointer is not the taken one";

    ASSERT_TRUE(release());
    EXPECT_EQ(taker->await_line("drop "), dropped("C:\\docs\\a.txt")) << program_output();
    EXPECT_TRUE(await([&] {
        const unsigned long now = pointer.now().serial;
        return now != shapes[0].serial && now != shapes[1].serial;
    })) << "the drag's pointer stays after the release";
    // The program lets its own segment go once it is given; the peer once
    // it has read the path.
    EXPECT_TRUE(await([&] { return segment_names_of(program->pid()).empty(); }));
    EXPECT_EQ(segment_names_of(taker->pid()), std::vector<std::string>{});
    if (refuser) {
        // Once the dialog takes a click, the release has been handled.
        EXPECT_TRUE(takes_a_click());
        EXPECT_FALSE(dropped_before_close(*refuser, "refuser"));
    }
    ASSERT_NO_FATAL_FAILURE(close_both_and_expect_no_segment(*taker, "taker"));
}

INSTANTIATE_TEST_SUITE_P(RightButton, DragPointer, testing::ValuesIn(POINTER_CASES),
                         [](const testing::TestParamInfo<PointerCase> &info) { return info.param.name; });

} // namespace
