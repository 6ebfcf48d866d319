// WC_STATIC: a text (SS_TEXT) or a group box with its title (SS_GROUPBOX).
// It holds nothing but its window text and style; the driver draws it.
#include <cstring>
#include <string_view>

#include "classes.h"
#include "paint.h"

MRESULT static_window_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_SETWINDOWPARAMS: {
        const Window *window = find_window(hwnd);
        if (window == nullptr) return nullptr;
        // It shows its text, so a new text needs a repaint; the same text
        // does not. The new one is compared as the default procedure will
        // take it, before it is set, so that no copy of the old one is made:
        // the walk sets a status for every directory, also with memory short.
        const auto *params = static_cast<const WNDPARAMS *>(PVOIDFROMMP(mp1));
        bool changes = false;
        if (params != nullptr && (params->fsStatus & WPM_TEXT)) {
            std::string_view text;
            if (params->pszText != nullptr)
                text = std::string_view(params->pszText, strnlen(params->pszText, params->cchText));
            changes = text != window->text;
        }
        MRESULT reply = WinDefWindowProc(hwnd, msg, mp1, mp2);
        if (changes && reply != nullptr && find_window(hwnd) != nullptr) WinInvalidateRect(hwnd, nullptr, FALSE);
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
