/*
 * Runs dialogs through one static procedure that records each message, offers it to the test's
 * handler and then falls back to the default dialog handling. The handler and the command switch
 * are static because the procedure has no fixture object to ask, so SetUp() resets both to keep
 * one test's choices out of the next.
 */
#include "dialog_fixture.h"

DialogHandler DialogTest::handler;
bool DialogTest::keep_commands = true;

void DialogTest::SetUp()
{
    WindowSystem::SetUp();
    handler = nullptr;
    keep_commands = true;
}

MRESULT DialogTest::procedure(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // Recorded before the handler runs, so messages that it takes are listed too.
    seen().push_back(Seen{hwnd, msg, mp1, mp2});
    if (handler)
        if (std::optional<MRESULT> reply = handler(hwnd, msg, mp1, mp2)) return *reply;
    if (msg == WM_COMMAND && keep_commands) return nullptr;
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

HWND DialogTest::load(USHORT id, PVOID params, HWND owner)
{
    return WinLoadDlg(HWND_DESKTOP, owner, procedure, NULLHANDLE, id, params);
}

USHORT DialogTest::focus_id() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP, FALSE), QWS_ID); }

void DialogTest::key(USHORT vkey, USHORT flags)
{
    // The keys that also carry a character, as drivers send them.
    USHORT chr = 0;
    switch (vkey) {
    case VK_TAB:
        chr = '\t';
        break;
    case VK_NEWLINE:
        chr = '\r';
        break;
    case VK_ESC:
        chr = 0x1b;
        break;
    case VK_SPACE:
        chr = ' ';
        break;
    default:
        break;
    }
    // KC_CHAR is added for keys that carry a character: Tab gets it, an arrow key goes out with
    // KC_VIRTUALKEY and a zero character.
    EXPECT_TRUE(pm_post_key(static_cast<USHORT>(KC_VIRTUALKEY | (chr ? KC_CHAR : 0) | flags), chr, vkey));
    drain();
}

std::vector<std::pair<USHORT, USHORT>> DialogTest::commands(HWND dialog)
{
    std::vector<std::pair<USHORT, USHORT>> out;
    for (const Seen &s : seen())
        if (s.hwnd == dialog && s.msg == WM_COMMAND) out.emplace_back(SHORT1FROMMP(s.mp1), SHORT1FROMMP(s.mp2));
    return out;
}
