// WC_STATIC: a text (SS_TEXT) or a group box with its title (SS_GROUPBOX).
// It holds nothing but its window text and style; the driver draws it.
#include "classes.h"
#include "paint.h"

MRESULT static_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_SETWINDOWPARAMS: {
        const Window *window = find_window(hwnd);
        if (window == nullptr) return nullptr;
        std::string before = window->text;
        MRESULT reply = WinDefWindowProc(hwnd, msg, mp1, mp2);
        // It shows its text, so a new text needs a repaint; the same text
        // does not.
        if ((window = find_window(hwnd)) != nullptr && window->text != before)
            WinInvalidateRect(hwnd, nullptr, FALSE);
        return reply;
    }
    case WM_PAINT:
        paint_by_driver(hwnd);
        return nullptr;
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_STATIC);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
