// Controls inside a window that stands in for their dialog: it owns them,
// records their notifications and commands, and lets a test look at a
// control at the moment it notifies. Input goes in as a driver delivers it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"

struct Notice {
    USHORT id;
    USHORT code;
    HWND from;
};

struct Command {
    USHORT id;
    USHORT source; // CMDSRC_*
};

class ControlTest : public WindowSystem {
    friend struct DialogRecorder;

protected:
    void SetUp() override;
    void TearDown() override;

    // A child of the dialog, owned by it, after the controls made before.
    HWND control(PCSZ cls, ULONG style, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy, PCSZ text = "");

    // A key press for the focus window, handled before it returns.
    void key(USHORT flags, USHORT chr, USHORT vkey);
    void type(const std::string &text);
    // A mouse message at a point of the control, handled before it returns.
    void mouse(HWND hwnd, USHORT msg, SHORT x, SHORT y, USHORT flags = 0);
    void click(HWND hwnd, SHORT x, SHORT y);

    // What reached the dialog, oldest first.
    std::vector<Notice> notices;        // WM_CONTROL
    std::vector<Command> commands;      // WM_COMMAND
    std::vector<USHORT> keys_passed_on; // WM_CHAR virtual keys (or characters without one)
    // Called inside every WM_CONTROL the dialog gets.
    std::function<void(const Notice &)> on_notice;

    HWND dialog = NULLHANDLE;
};

SHORT reply(HWND hwnd, USHORT msg, MPARAM mp1 = MPVOID(), MPARAM mp2 = MPVOID());
