// The drag-and-drop sender of the search dialog, in-process: a window of a
// class of the test's own takes the drop, as another program's would, and
// reads the segment it is given.

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bounded.h"
#include "search_dialog_proc.h"
#include "engine_fixture.h"
#include "headless.h"
#include "ids.h"
#include "segment_names.h"
#include "state.h"

namespace {

constexpr PCSZ RECEIVER_CLASS = "DropReceiver";
constexpr USHORT SEGMENT_SIZE = 240;

struct Query {
    HWND to;
    LONG mp1;
    SHORT x, y; // mp2's halves
};

struct Drop {
    HWND to;
    USHORT offset;
    HWND sender;
    std::string bytes; // the segment as the receiver read it
};

std::vector<Query> queries;
std::vector<Drop> drops;

// Takes every name; reads the segment at once and frees its selector, as a
// receiver should.
MRESULT receiver_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_USER) {
        queries.push_back(Query{hwnd, static_cast<LONG>(LONGFROMMP(mp1)), static_cast<SHORT>(SHORT1FROMMP(mp2)),
                                static_cast<SHORT>(SHORT2FROMMP(mp2))});
        return MRFROMSHORT(1);
    }
    if (msg == WM_USER + 1) {
        const SEL sel = SELECTOROF(LONGFROMMP(mp1));
        const auto *segment = static_cast<const char *>(MAKEP(sel, 0));
        drops.push_back(Drop{hwnd, OFFSETOF(LONGFROMMP(mp1)), HWNDFROMMP(mp2),
                             segment != nullptr ? std::string(segment, SEGMENT_SIZE) : std::string()});
        DosFreeSeg(sel);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DragAndDrop : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WinRegisterClass(hab, RECEIVER_CLASS, receiver_proc, 0, 0));
        minflag = 0;
        hwndFrame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, SEARCHDLGPROC, 0, 250, nullptr);
        ASSERT_NE(hwndFrame, NULLHANDLE);
        run();
        WinQueryWindowPos(hwndFrame, &dialog);
        queries.clear();
        drops.clear();
        take_messages();
    }
    void TearDown() override
    {
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        for (HWND hwnd : {receiver, hwndFrame})
            if (hwnd != NULLHANDLE) WinDestroyWindow(hwnd);
        drain_queue();
        reset_state();
    }

    void run()
    {
        QMSG qmsg;
        while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
            WinDispatchMsg(hab, &qmsg);
    }

    // A receiving window 100 by 50 at a place relative to the dialog's
    // lower-left corner.
    void place_receiver(LONG x, LONG y)
    {
        receiver =
            WinCreateWindow(HWND_DESKTOP, RECEIVER_CLASS, "", WS_VISIBLE, static_cast<SHORT>(dialog.x + x),
                            static_cast<SHORT>(dialog.y + y), 100, 50, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
        ASSERT_NE(receiver, NULLHANDLE);
    }

    // The list holds a hit line of the path, and ItemText the path, as
    // selecting the line leaves it.
    void listed(const std::string &path)
    {
        const std::string line = "90/01/23  14:05:38  1         " + path;
        WinSendDlgItemMsg(hwndFrame, IDD_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                          MPFROMP(line.c_str()));
        textcpy(ItemText, sizeof ItemText, path.c_str());
    }

    // A mouse message at a point relative to the dialog, as the dialog gets
    // it while it holds the mouse.
    void mouse(USHORT msg, LONG x, LONG y)
    {
        WinSendMsg(hwndFrame, msg, MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)), MPVOID());
        run();
    }

    static std::vector<std::string> pointers()
    {
        std::vector<std::string> out;
        for (const std::string &line : headless_transcript())
            if (line.starts_with("setpointer")) out.push_back(line);
        return out;
    }

    SWP dialog{};
    HWND receiver = NULLHANDLE;
};

TEST_F(DragAndDrop, TheQueryCarriesThePointerRelativeToTheDialogWithItsSign)
{
    listed("C:\\docs\\x.txt");
    place_receiver(-200, -120);
    mouse(WM_BUTTON2DOWN, 10, 10);
    mouse(WM_MOUSEMOVE, -180, -100);
    mouse(WM_MOUSEMOVE, -110, -71);
    ASSERT_EQ(queries.size(), 2u) << "one query on every move";
    for (const Query &q : queries) {
        EXPECT_EQ(q.to, receiver);
        EXPECT_EQ(q.mp1, 0);
    }
    EXPECT_EQ(queries[0].x, -180);
    EXPECT_EQ(queries[0].y, -100);
    EXPECT_EQ(queries[1].x, -110);
    EXPECT_EQ(queries[1].y, -71);
}

TEST_F(DragAndDrop, ThePointerChangesOnlyWhenTheAnswerChanges)
{
    listed("C:\\docs\\x.txt");
    place_receiver(dialog.cx + 50, 0);
    headless_clear_transcript();
    mouse(WM_BUTTON2DOWN, 10, 10);
    // The dialog itself refuses, then the receiver takes it twice over,
    // then the desktop refuses.
    mouse(WM_MOUSEMOVE, dialog.cx - 20, 300);
    mouse(WM_MOUSEMOVE, dialog.cx + 60, 10);
    mouse(WM_MOUSEMOVE, dialog.cx + 90, 40);
    mouse(WM_MOUSEMOVE, dialog.cx + 300, 10);
    mouse(WM_MOUSEMOVE, dialog.cx + 310, 10);
    EXPECT_EQ(pointers(), (std::vector<std::string>{"setpointer sys18", "setpointer sys22", "setpointer sys18"}));
    EXPECT_EQ(queries.size(), 2u);
}

// Texts that pass through ItemText but are no path of the list's lines: the
// press sounds the alarm and no drag starts. The status line's text was
// once dropped as a file name.
TEST_F(DragAndDrop, APressOnATextThatNamesNoListedFileOnlySoundsTheAlarm)
{
    listed("C:\\docs\\x.txt");
    for (const char *text : {"Search Complete... 1 file(s) found.",
                             // what Save leaves: the whole line
                             "90/01/23  14:05:38  1         C:\\docs\\x.txt",
                             // a line removed since, as after ERASE
                             "C:\\docs\\gone.txt"}) {
        SCOPED_TRACE(text);
        textcpy(ItemText, sizeof ItemText, text);
        headless_clear_transcript();
        mouse(WM_BUTTON2DOWN, 10, 10);
        EXPECT_EQ(headless_transcript(), std::vector<std::string>{"alarm error"});
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
        EXPECT_EQ(dragflag, 0);
    }
}

struct PathCase {
    const char *name;
    std::string path;
};

const PathCase PATH_CASES[] = {
    {"AHundredAndNineteenBytes", "C:\\" + std::string(112, 'a') + ".txt"},
    {"TheLongestThatFits", "C:\\" + std::string(100, 'd') + "\\" + std::string(123, 'f') + ".txt"},
    {"BlanksInside", "C:\\my docs\\a  b c.txt"},
};

void PrintTo(const PathCase &c, std::ostream *out) { *out << c.name; }

class Dropped : public DragAndDrop, public testing::WithParamInterface<PathCase> {};

// Below and left of the dialog, where the pointer's halves are negative.
TEST_P(Dropped, TheSegmentHoldsTheWholePathAfterEightZeroBytes)
{
    const std::string &path = GetParam().path;
    listed(path);
    ASSERT_EQ(path, ItemText);
    place_receiver(-150, -80);
    mouse(WM_BUTTON2DOWN, 10, 10);
    mouse(WM_MOUSEMOVE, -120, -60);
    mouse(WM_BUTTON2UP, -120, -60);
    EXPECT_EQ(queries.size(), 2u) << "the move's and the release's";
    ASSERT_EQ(drops.size(), 1u);
    const Drop &drop = drops[0];
    EXPECT_EQ(drop.to, receiver);
    EXPECT_EQ(drop.offset, 0);
    EXPECT_EQ(drop.sender, hwndFrame);
    ASSERT_EQ(drop.bytes.size(), SEGMENT_SIZE);
    EXPECT_EQ(drop.bytes.substr(0, 8), std::string(8, '\0'));
    EXPECT_EQ(drop.bytes.substr(8, path.size() + 1), path + '\0');
    EXPECT_TRUE(take_messages().empty());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP, FALSE), NULLHANDLE);
    // The receiver has freed its selector; the program keeps none.
    EXPECT_TRUE(segment_names_of(getpid()).empty()) << testing::PrintToString(segment_names_of(getpid()));
}

INSTANTIATE_TEST_SUITE_P(Paths, Dropped, testing::ValuesIn(PATH_CASES),
                         [](const testing::TestParamInfo<PathCase> &info) { return info.param.name; });

} // namespace
