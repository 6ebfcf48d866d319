// The dialog manager's view of a dialog: its controls in template order and
// the moves of the focus among them.
#pragma once

#include <vector>

#include "window.h"

// The dialog's controls in template order, without the frame controls.
std::vector<HWND> dialog_controls(HWND hwndDlg);
// What the control says it is (WM_QUERYDLGCODE).
USHORT dialog_code(HWND hwnd);
// The first control that takes the focus with Tab; NULLHANDLE for none.
HWND first_tab_stop(HWND hwndDlg);
// The least size of a dialog with a sizing border, from its controls as
// its template places them; 0 by 0 for any other dialog.
POINTL dialog_least_size(HWND hwndDlg);

// Keyboard navigation for WinDefDlgProc: TRUE when the key was the
// dialog's (Tab, Shift-Tab, arrows, Enter, Escape).
bool dialog_key(HWND hwndDlg, MPARAM mp1, MPARAM mp2);
