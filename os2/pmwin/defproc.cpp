// What a window does with a message that its procedure leaves alone.
#include <algorithm>
#include <cstring>
#include <new>

#include "paint.h"
#include "window.h"

namespace {

MRESULT set_params(Window &window, const WNDPARAMS &params)
{
    if (!(params.fsStatus & WPM_TEXT)) return MRFROMLONG(TRUE);
    try {
        window.text = params.pszText != nullptr ? std::string(params.pszText, strnlen(params.pszText, params.cchText))
                                                : std::string();
    } catch (const std::bad_alloc &) {
        return MRFROMLONG(FALSE);
    }
    return MRFROMLONG(TRUE);
}

// With WPM_TEXT, cchText is the buffer's size on the way in and the count
// copied on the way out; WPM_CCHTEXT alone asks for the length.
MRESULT query_params(const Window &window, WNDPARAMS &params)
{
    if (params.fsStatus & WPM_TEXT) {
        if (params.pszText == nullptr || params.cchText == 0) {
            params.cchText = 0;
            return MRFROMLONG(TRUE);
        }
        size_t count = std::min<size_t>(window.text.size(), params.cchText - 1u);
        memcpy(params.pszText, window.text.data(), count);
        params.pszText[count] = '\0';
        params.cchText = static_cast<USHORT>(count);
    } else if (params.fsStatus & WPM_CCHTEXT) {
        params.cchText = static_cast<USHORT>(std::min<size_t>(window.text.size(), 0xFFFF));
    }
    return MRFROMLONG(TRUE);
}

// A key the window does not use goes to its owner, else its parent, so
// that it reaches the dialog; the desktop takes none.
MRESULT pass_key(const Window &window, MPARAM mp1, MPARAM mp2)
{
    HWND to = find_window(window.owner) != nullptr ? window.owner : window.parent;
    if (to == HWND_DESKTOP || to == HWND_OBJECT || to == NULLHANDLE) return MRFROMLONG(FALSE);
    return WinSendMsg(to, WM_CHAR, mp1, mp2);
}

bool is_button_message(USHORT msg) { return msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON2DBLCLK; }

// A press, release or double-click the window does not use goes to its
// parent, at the same point in the parent's coordinates: the point lies in
// the parent too, which the owner need not hold. So button 2 on a control
// reaches its dialog. Moves stay where they are; the desktop takes none.
MRESULT pass_button(const Window &window, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    HWND to = window.parent;
    if (to == HWND_DESKTOP || to == HWND_OBJECT || find_window(to) == nullptr) return MRFROMLONG(FALSE);
    POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    WinMapWindowPoints(window.hwnd, to, &p, 1);
    return WinSendMsg(to, msg, MPFROM2SHORT(static_cast<USHORT>(p.x), static_cast<USHORT>(p.y)), mp2);
}

} // namespace

MRESULT WinDefWindowProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    Window *window = find_window(hwnd);
    if (window == nullptr) return nullptr;
    auto *params = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
    switch (msg) {
    case WM_SETWINDOWPARAMS:
        return params != nullptr ? set_params(*window, *params) : MRFROMLONG(FALSE);
    case WM_QUERYWINDOWPARAMS:
        return params != nullptr ? query_params(*window, *params) : MRFROMLONG(FALSE);
    case WM_PAINT:
        mark_valid(*window);
        return nullptr;
    case WM_CLOSE:
        // To no window, so the quit outlives the window that asked for it.
        WinPostMsg(NULLHANDLE, WM_QUIT, MPVOID(), MPVOID());
        return nullptr;
    case WM_CHAR:
        return pass_key(*window, mp1, mp2);
    default:
        return is_button_message(msg) ? pass_button(*window, msg, mp1, mp2) : nullptr;
    }
}
