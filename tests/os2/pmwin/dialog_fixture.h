// Dialogs loaded from the test templates with a procedure that records what
// it gets and leaves the rest to WinDefDlgProc, unless a test says otherwise.
#pragma once

#include <functional>
#include <optional>

#include "driver.h"
#include "fixture.h"
#include "templates.h"

// Return a reply to take the message, nothing to pass it to WinDefDlgProc.
using DialogHandler = std::function<std::optional<MRESULT>(HWND, USHORT, MPARAM, MPARAM)>;

class DialogTest : public WindowSystem {
protected:
    void SetUp() override;

    HWND load(USHORT id, PVOID params = nullptr, HWND owner = HWND_DESKTOP);
    USHORT focus_id();
    // A key press as a driver delivers it, handled before it returns.
    void key(USHORT vkey, USHORT flags = 0);
    // The commands the dialog procedure got: id and source.
    std::vector<std::pair<USHORT, USHORT>> commands(HWND dialog);

public:
    static MRESULT procedure(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
    static DialogHandler handler;
    // Commands end a dialog in WinDefDlgProc; tests that read them keep them.
    static bool keep_commands;
};
