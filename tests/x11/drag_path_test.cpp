// The path that a drag from the real program carries: whole, blanks and
// all, up to the 231 bytes that a drop's segment holds after its eight zero
// bytes. A longer path is never cut: the press only rings the alarm, the
// pointer stays as it is and nothing reaches the window under it.
#include "await.h"
#include "drag_fixture.h"

namespace {

struct PathCase {
    const char *name;
    std::string file; // under home/, drive C:
    std::string path; // as it arrives; empty when no drag starts
};

// Names whose drive paths (C:\dir\name) are 119, 231 and 232 bytes long.
const std::string DIR_50 = std::string(50, 'p');
const std::string DIR_100 = std::string(100, 'd');
const std::string NAME_61 = std::string(61, 'n') + ".txt";
const std::string NAME_123 = std::string(123, 'f') + ".txt";
const std::string NAME_124 = std::string(124, 'g') + ".txt";

const PathCase PATH_CASES[] = {
    {"Of119Bytes", DIR_50 + "/" + NAME_61, "C:\\" + DIR_50 + "\\" + NAME_61},
    {"Of231BytesTheLongestThatFits", DIR_100 + "/" + NAME_123, "C:\\" + DIR_100 + "\\" + NAME_123},
    {"WithBlanks", "my  docs/a b c.txt", "C:\\my  docs\\a b c.txt"},
    {"Of232BytesOneTooMany", DIR_100 + "/" + NAME_124, ""},
};

void PrintTo(const PathCase &c, std::ostream *out) { *out << c.name; }

// A press that may only sound the alarm, and a drag onto a taker after it.
class DragToTaker : public DragFromDialog {
protected:
    void drag_onto_taker()
    {
        taker = peer_at(left_below(), "taker", {"--receive"});
        ASSERT_TRUE(taker);
        rung = bell.rung();
        pointer.restart();
        ASSERT_TRUE(press());
        ASSERT_TRUE(move(in(*taker, 0)));
        ASSERT_TRUE(move(in(*taker, 1)));
    }
    void expect_only_the_alarm()
    {
        EXPECT_TRUE(await([&] { return bell.rung() == rung + 1; })) << "no alarm at the press";
        EXPECT_EQ(pointer.changes().size(), 0u) << "the pointer changed";
        ASSERT_TRUE(release());
        expect_nothing_reached(*taker, "taker");
    }

    std::unique_ptr<Peer> taker;
    int rung = 0;
};

class DragPath : public DragToTaker, public testing::WithParamInterface<PathCase> {};

TEST_P(DragPath, ArrivesWholeOrNotAtAll)
{
    const PathCase &c = GetParam();
    ASSERT_TRUE(bell.listening()) << "the X server has no XKEYBOARD";
    ASSERT_TRUE(find_and_select(c.file));
    ASSERT_NO_FATAL_FAILURE(drag_onto_taker());
    if (c.path.empty()) {
        expect_only_the_alarm();
        return;
    }
    ASSERT_TRUE(release());
    EXPECT_EQ(taker->await_line("drop "), dropped(c.path)) << program_output();
    EXPECT_EQ(bell.rung(), rung);
}

// Before any line is selected ItemText holds the status line's text, which
// was once dropped as a file name: the press only rings the alarm.
TEST_F(DragToTaker, BeforeALineIsSelectedNothingIsDragged)
{
    ASSERT_TRUE(bell.listening()) << "the X server has no XKEYBOARD";
    ASSERT_TRUE(find("docs/a.txt"));
    ASSERT_NO_FATAL_FAILURE(drag_onto_taker());
    expect_only_the_alarm();
}

INSTANTIATE_TEST_SUITE_P(RightButton, DragPath, testing::ValuesIn(PATH_CASES),
                         [](const testing::TestParamInfo<PathCase> &info) { return info.param.name; });

} // namespace
