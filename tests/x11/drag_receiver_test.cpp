// Receivers that fail the real program in the middle of a drag: one that
// never answers costs the drag a single wait, after which it is passed over
// at once, and the release gets the refusal message; one that dies between
// two moves leaves the root under the pointer, and the release gets the
// message too. The dialog answers input afterwards in both cases.
#include <chrono>

#include "await.h"
#include "drag_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program's wait for a reply: long beside what an answer at once takes
// on a loaded machine, short for a test.
constexpr int SEND_TIMEOUT_MS = 6000;

class DragReceiver : public DragFromDialog {
protected:
    // Ends the message box with Enter, as a user does, and waits until it
    // has gone.
    // The box takes the keyboard once the program has seen it mapped, which
    // may come after it shows: Return is pressed only then.
    bool dismiss_notice()
    {
        const XWindowId notice = shown(NOTICE_NAME);
        if (!await([&] { return x.focus() == notice; })) return false;
        if (!input.keys({"Return"})) return false;
        return await([&] { return shown(NOTICE_NAME) == NO_WINDOW; });
    }
};

TEST_F(DragReceiver, OneThatNeverAnswersCostsOneWait)
{
    ASSERT_TRUE(find_and_select("a.txt", {"PMWIN_SEND_TIMEOUT_MS=" + std::to_string(SEND_TIMEOUT_MS)}));
    std::unique_ptr<Peer> hung = peer_at(right_below(), "hung", {"--receive", "--silent"});
    std::unique_ptr<Peer> taker = peer_at(left_below(), "taker", {"--receive"});
    ASSERT_TRUE(hung && taker);
    pointer.restart();
    ASSERT_TRUE(press());
    ASSERT_TRUE(pointer.await_changes(1));
    // The first query waits for the reply that never comes; the move onto
    // the taker waits behind it.
    ASSERT_TRUE(move(in(*hung, 0)));
    ASSERT_FALSE(hung->await_line("sent ").empty());
    ASSERT_TRUE(move(in(*taker, 0)));
    ASSERT_TRUE(pointer.await_changes(2));
    // Back over the receiver that hangs: passed over at once.
    const auto back = Clock::now();
    ASSERT_TRUE(move(in(*hung, 1)));
    ASSERT_TRUE(pointer.await_changes(3));
    EXPECT_LT(Clock::now() - back, std::chrono::milliseconds(SEND_TIMEOUT_MS / 2))
        << "the receiver that hangs was waited for again";
    ASSERT_TRUE(move(in(*hung, 2)));
    ASSERT_TRUE(release());
    EXPECT_NE(await_notice(), NO_WINDOW);
    ASSERT_TRUE(dismiss_notice());
    EXPECT_TRUE(takes_a_click());
    EXPECT_FALSE(dropped_before_close(*taker, "taker"));
}

TEST_F(DragReceiver, OneThatDiesBetweenTwoMovesLeavesTheRootToRefuse)
{
    ASSERT_TRUE(find_and_select("a.txt"));
    std::unique_ptr<Peer> taker = peer_at(left_below(), "taker", {"--receive"});
    ASSERT_TRUE(taker);
    pointer.restart();
    ASSERT_TRUE(press());
    ASSERT_TRUE(move(in(*taker, 0)));
    ASSERT_TRUE(pointer.await_changes(2));
    const Click there = in(*taker, 1);
    taker->kill_now();
    // The server has let its windows go: the root lies under the pointer.
    ASSERT_TRUE(await([&] { return x.parent(x.window_at(there.x, there.y)) == NO_WINDOW; }));
    ASSERT_TRUE(move(there));
    ASSERT_TRUE(pointer.await_changes(3));
    ASSERT_TRUE(release());
    EXPECT_NE(await_notice(), NO_WINDOW);
    ASSERT_TRUE(dismiss_notice());
    EXPECT_TRUE(takes_a_click());
}

} // namespace
