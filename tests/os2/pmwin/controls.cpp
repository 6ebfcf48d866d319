/*
 * Gives the control tests a dialog window whose class procedure records notifications, commands
 * and unused keys in the running fixture. Input is posted through the driver entry points and
 * drained at once, so its effects are in those records when a helper returns. The procedure finds
 * the fixture through a file-wide pointer, which is set for the length of a test.
 */
#include "controls.h"

#include "driver.h"

namespace {

constexpr PCSZ DIALOG_CLASS = "PmwinTestDialog";
ControlTest *current = nullptr;

} // namespace

// Reaches the fixture's protected members for the class procedure.
struct DialogRecorder {
    static MRESULT proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
    {
        ControlTest *test = current;
        if (test == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
        switch (msg) {
        case WM_CONTROL: {
            Notice notice{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), HWNDFROMMP(mp2)};
            test->notices.push_back(notice);
            // Runs after the notice is recorded and before the control regains control, so a
            // callback sees the control in mid-notification.
            if (test->on_notice) test->on_notice(notice);
            return nullptr;
        }
        case WM_COMMAND:
            test->commands.push_back(Command{SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)});
            return nullptr;
        case WM_CHAR: {
            USHORT flags = SHORT1FROMMP(mp1);
            // The virtual key is in the high word of mp2 and the character in the low word.
            test->keys_passed_on.push_back((flags & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : SHORT1FROMMP(mp2));
            return MRFROMLONG(TRUE);
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
    }
};

void ControlTest::SetUp()
{
    WindowSystem::SetUp();
    current = this;
    ASSERT_TRUE(WinRegisterClass(hab, DIALOG_CLASS, DialogRecorder::proc, 0, 0));
    dialog = WinCreateWindow(HWND_DESKTOP, DIALOG_CLASS, "", WS_VISIBLE, 0, 0, 640, 480, NULLHANDLE, HWND_TOP, 250,
                             nullptr, nullptr);
    ASSERT_NE(dialog, NULLHANDLE);
}

void ControlTest::TearDown()
{
    // Cleared before the base tears down, so messages arriving from then on get default handling
    // and do not touch the records.
    current = nullptr;
    WindowSystem::TearDown();
}

HWND ControlTest::control(PCSZ cls, ULONG style, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy, PCSZ text)
{
    // HWND_BOTTOM puts each control behind its earlier siblings, so sibling order matches creation
    // order, which the radio groups depend on.
    HWND hwnd = WinCreateWindow(dialog, cls, text, style, x, y, cx, cy, dialog, HWND_BOTTOM, id, nullptr, nullptr);
    EXPECT_NE(hwnd, NULLHANDLE);
    return hwnd;
}

void ControlTest::key(USHORT flags, USHORT chr, USHORT vkey)
{
    EXPECT_TRUE(pm_post_key(flags, chr, vkey));
    drain();
}

void ControlTest::type(const std::string &text)
{
    // Without the cast a negative char would be sign-extended: 0xE4 would become 0xFFE4.
    for (char c : text)
        key(KC_CHAR, static_cast<unsigned char>(c), 0);
}

void ControlTest::mouse(HWND hwnd, USHORT msg, SHORT x, SHORT y, USHORT flags)
{
    POINTL at{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
    EXPECT_TRUE(pm_post_mouse(msg, at, flags));
    drain();
}

void ControlTest::click(HWND hwnd, SHORT x, SHORT y)
{
    mouse(hwnd, WM_BUTTON1DOWN, x, y);
    mouse(hwnd, WM_BUTTON1UP, x, y);
}

SHORT reply(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(hwnd, msg, mp1, mp2)));
}
