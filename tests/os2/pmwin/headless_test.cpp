// The headless driver and the choice of driver: message boxes, alarms,
// pointers, tones, sessions and commands printed, what is kept of them, the
// character cell, PMDRIVER.
#include <cstdlib>

#include "crt.h"
#include "doscalls.h"
#include "driver.h"
#include "fixture.h"
#include "headless.h"
#include "sesmgr.h"
#include "transcript.h"

namespace {

using Headless = WindowSystem;

TEST_F(Headless, AMessageBoxIsPrintedRecordedAndAnsweredOk)
{
    // The owner is only passed along: the expected lines carry the caption and the text, not the
    // owner, the id 800 or the style.
    HWND owner = make_window(HWND_DESKTOP);
    testing::internal::CaptureStdout();
    USHORT first = WinMessageBox(HWND_DESKTOP, owner, "Error accessing drive q: ", "FOSSIK Notice", 800,
                                 MB_OK | MB_ICONEXCLAMATION);
    // A null caption comes out as an empty pair of quotes, so the caption and text keep their
    // places in the line.
    USHORT second = WinMessageBox(HWND_DESKTOP, owner, "Invalid drive specified.", nullptr, 800, MB_OK);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, MBID_OK);
    EXPECT_EQ(second, MBID_OK);
    const std::vector<std::string> lines = {"msgbox \"FOSSIK Notice\" \"Error accessing drive q: \"",
                                            "msgbox \"\" \"Invalid drive specified.\""};
    EXPECT_EQ(printed, lines[0] + "\n" + lines[1] + "\n");
    // The transcript holds each line without the newline that standard output gets after it.
    EXPECT_EQ(headless_transcript(), lines);
    headless_clear_transcript();
    EXPECT_TRUE(headless_transcript().empty());
}

// What is kept is the newest lines without a gap: a line that alone passes
// the bound leaves nothing before it.
TEST_F(Headless, ALineLargerThanWhatIsKeptLeavesOnlyTheLinesAfterIt)
{
    HWND owner = make_window(HWND_DESKTOP);
    // The text alone is as long as the bound, so the "msgbox" and quotes around it carry the line
    // past it. Keeping "before" while dropping this line would leave a gap, so both go.
    const std::string huge(TRANSCRIPT_KEPT, 'h');
    testing::internal::CaptureStdout();
    WinMessageBox(HWND_DESKTOP, owner, "before", "c", 800, MB_OK);
    WinMessageBox(HWND_DESKTOP, owner, huge.c_str(), "c", 800, MB_OK);
    WinMessageBox(HWND_DESKTOP, owner, "after", "c", 800, MB_OK);
    std::string printed = testing::internal::GetCapturedStdout();
    // The bound applies to what is kept, not to what is printed: the huge line still reaches
    // standard output whole.
    EXPECT_NE(printed.find(huge), std::string::npos);
    EXPECT_EQ(headless_transcript(), std::vector<std::string>{"msgbox \"c\" \"after\""});
    EXPECT_LE(headless_transcript_bytes(), TRANSCRIPT_KEPT);
}

TEST_F(Headless, WithoutAnAnchorBlockThereIsNoMessageBox)
{
    ASSERT_TRUE(WinTerminate(hab));
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, NULLHANDLE, "text", "caption", 1, MB_OK), MBID_ERROR);
    EXPECT_TRUE(headless_transcript().empty());
    // Starts the window system again, so that hab is not left holding the handle terminated above.
    hab = WinInitialize(0);
}

TEST_F(Headless, AlarmsAndPointersArePrintedByWhatTheyAre)
{
    HWND window = make_window(HWND_DESKTOP);
    testing::internal::CaptureStdout();
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    WinAlarm(HWND_DESKTOP, WA_NOTE);
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    HPS hps = WinGetPS(window);
    // A system pointer is printed by its number, here sys1 for SPTR_ARROW, followed by the x and y
    // it is drawn at.
    WinDrawPointer(hps, 318, 1, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE), DP_NORMAL);
    WinReleasePS(hps);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    // The output is captured only to keep it out of the test log; the check is made on the
    // transcript.
    testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = {"alarm warning", "alarm note", "alarm error", "pointer sys1 318 1",
                                            "setpointer sys3"};
    EXPECT_EQ(headless_transcript(), lines);
}

// Nothing is sounded or started: a tone of no length, a command the shell
// ends at once and a session whose program does not exist.
TEST_F(Headless, TonesSessionsAndCommandsArePrintedWhileTheDriverIsOpen)
{
    STARTDATA sd{};
    sd.Length = sizeof sd;
    sd.PgmTitle = "E.EXE";
    sd.PgmName = "CMD.EXE";
    // The quotes inside the inputs are printed as they stand, without escaping, and the spaces at
    // both ends are kept.
    sd.PgmInputs = " /C NO-SUCH-EDITOR.EXE \"C:\\MY DIR\\A B.TXT\" ";
    USHORT sid = 0, pid = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(DosBeep(1440, 0), NO_ERROR);
    // The result ends the printed line: 2 is ERROR_FILE_NOT_FOUND, and 87 in the last line is
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(DosStartSession(&sd, &sid, &pid), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(crt::system("exit 3 "), 3);
    // Even a call refused for its null data is printed, with its three strings empty.
    EXPECT_EQ(DosStartSession(nullptr, &sid, &pid), ERROR_INVALID_PARAMETER);
    std::string printed = testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = {
        "beep 1440 0",
        "session \"E.EXE\" \"CMD.EXE\" \" /C NO-SUCH-EDITOR.EXE \"C:\\MY DIR\\A B.TXT\" \" 2",
        "system \"exit 3 \" 3",
        "session \"\" \"\" \"\" 87",
    };
    EXPECT_EQ(headless_transcript(), lines);
    EXPECT_EQ(printed, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n");

    headless_clear_transcript();
    ASSERT_TRUE(WinTerminate(hab));
    hab = NULLHANDLE;
    // With the driver closed the same calls can still be made, but they leave nothing in the
    // transcript.
    DosBeep(1440, 0);
    crt::system("exit 0");
    EXPECT_TRUE(headless_transcript().empty());
    hab = WinInitialize(0);
}

// Uses no fixture and starts no window system: the driver is asked directly, and even a blocking
// read returns at once with Ended.
TEST(HeadlessDriver, HasAnEightBySixteenCellAndNoInput)
{
    CharCell cell = headless_driver.char_cell();
    EXPECT_EQ(cell.cx, 8);
    EXPECT_EQ(cell.cy, 16);
    EXPECT_EQ(headless_driver.read_input(InputWait::Block), InputState::Ended);
}

// Starts nothing itself: each test sets the environment first and then calls WinInitialize, which
// makes the choice. The handle goes into hab, so that TearDown can end whatever a test leaves
// running.
class DriverChoice : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests choose without a display, unless they give one.
        if (const char *display = getenv("DISPLAY")) saved_display = display;
        // The value was copied into a string first, since unsetenv may invalidate the pointer that
        // getenv returned.
        unsetenv("DISPLAY");
    }
    void TearDown() override
    {
        if (hab != NULLHANDLE) {
            EXPECT_TRUE(WinTerminate(hab));
        }
        // The environment belongs to the whole process, so later tests would otherwise inherit a
        // value such as "x12".
        setenv("PMDRIVER", "headless", 1);
        if (saved_display)
            setenv("DISPLAY", saved_display->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    HAB hab = NULLHANDLE;
    // Empty when DISPLAY was not set at all, which TearDown must tell apart from a DISPLAY set to
    // an empty string.
    std::optional<std::string> saved_display;
};

// Without PMDRIVER a display is tried first: one that cannot be opened
// fails the start with the reason, rather than falling back unseen.
TEST_F(DriverChoice, ADisplayChoosesTheWindowWhenNoneIsNamed)
{
    unsetenv("PMDRIVER");
    setenv("DISPLAY", ":65535", 1);
    testing::internal::CaptureStderr();
    hab = WinInitialize(0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(hab, NULLHANDLE);
    EXPECT_NE(said.find("cannot open the X display \":65535\""), std::string::npos) << said;
}

TEST_F(DriverChoice, HeadlessByNameOrWhenNoneIsNamed)
{
    // An empty PMDRIVER counts as none named; with DISPLAY removed by SetUp, both that and an
    // unset one lead to the headless driver.
    const char *const values[] = {"headless", "", nullptr};
    for (const char *value : values) {
        SCOPED_TRACE(value != nullptr ? value : "unset");
        if (value != nullptr)
            setenv("PMDRIVER", value, 1);
        else
            unsetenv("PMDRIVER");
        hab = WinInitialize(0);
        ASSERT_NE(hab, NULLHANDLE);
        headless_clear_transcript();
        testing::internal::CaptureStdout();
        WinMessageBox(HWND_DESKTOP, NULLHANDLE, "t", "c", 1, MB_OK);
        testing::internal::GetCapturedStdout();
        // The one recorded line shows that the headless driver took the message box.
        EXPECT_EQ(headless_transcript().size(), 1u);
        EXPECT_TRUE(WinTerminate(hab));
        // Keeps TearDown from terminating the same handle a second time.
        hab = NULLHANDLE;
    }
}

TEST_F(DriverChoice, AnUnknownDriverFailsWithOneLineNamingIt)
{
    setenv("PMDRIVER", "x12", 1);
    testing::internal::CaptureStderr();
    hab = WinInitialize(0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(hab, NULLHANDLE);
    EXPECT_NE(said.find("x12"), std::string::npos) << said;
    // The first newline is also the last character, so there is exactly one line. Empty output
    // would pass this comparison too, as both sides wrap to npos, but the search for "x12" has
    // ruled that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST_F(DriverChoice, OneAnchorBlockAtATime)
{
    hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    EXPECT_EQ(WinInitialize(0), NULLHANDLE);
    // A handle that is not the current one is refused and the running system stays up, so TearDown
    // can still terminate it.
    EXPECT_FALSE(WinTerminate(hab + 1));
}

} // namespace
