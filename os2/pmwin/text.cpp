// Window text, read and written through the window's own procedure so that
// a control sees every change.
#include <algorithm>
#include <cstring>

#include "pmwin.h"

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText)
{
    if (pszText == nullptr) pszText = "";
    // The length field holds 16 bits, so a text of 70000 bytes is announced as 65535.
    WNDPARAMS params{WPM_TEXT, static_cast<USHORT>(std::min<size_t>(strlen(pszText), 0xFFFF)),
                     const_cast<PSZ>(pszText)};
    return WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&params), MPVOID()) != nullptr ? TRUE : FALSE;
}

SHORT WinQueryWindowText(HWND hwnd, SHORT cchBufferMax, PCH pchBuffer)
{
    if (pchBuffer == nullptr || cchBufferMax <= 0) return 0;
    // The caller gets an empty string even if no window answers.
    pchBuffer[0] = '\0';
    WNDPARAMS params{WPM_TEXT, static_cast<USHORT>(cchBufferMax), pchBuffer};
    if (WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&params), MPVOID()) == nullptr) return 0;
    // Room is kept for the terminating zero: a count of 25 with a buffer of 10 returns 9.
    return static_cast<SHORT>(std::min<USHORT>(params.cchText, cchBufferMax - 1));
}

SHORT WinQueryWindowTextLength(HWND hwnd)
{
    WNDPARAMS params{WPM_CCHTEXT, 0, nullptr};
    if (WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&params), MPVOID()) == nullptr) return 0;
    // Capped because a SHORT would turn 40000 into -25536.
    return static_cast<SHORT>(std::min<USHORT>(params.cchText, 0x7FFF));
}
