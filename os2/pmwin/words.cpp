// Window words and the reserved indexes: id, style, QWL_USER.
#include <cstring>

#include "visibility.h"
#include "window.h"

namespace {

// Non-negative indexes are byte offsets into the class's window words.
template <typename T> bool read_word(const Window &window, SHORT index, T &value)
{
    if (index < 0 || static_cast<size_t>(index) + sizeof value > window.words.size()) return false;
    memcpy(&value, window.words.data() + index, sizeof value);
    return true;
}

template <typename T> bool write_word(Window &window, SHORT index, T value)
{
    if (index < 0 || static_cast<size_t>(index) + sizeof value > window.words.size()) return false;
    memcpy(window.words.data() + index, &value, sizeof value);
    return true;
}

} // namespace

USHORT WinQueryWindowUShort(HWND hwnd, SHORT index)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return 0;
    if (index == QWS_ID) return window->id;
    USHORT value = 0;
    return read_word(*window, index, value) ? value : 0;
}

ULONG WinQueryWindowULong(HWND hwnd, SHORT index)
{
    const Window *window = find_window(hwnd);
    if (window == nullptr) return 0;
    if (index == QWL_STYLE) return window->style;
    ULONG value = 0;
    return read_word(*window, index, value) ? value : 0;
}

BOOL WinSetWindowULong(HWND hwnd, SHORT index, ULONG ul)
{
    Window *window = find_window(hwnd);
    if (window == nullptr) return FALSE;
    if (index != QWL_STYLE) return write_word(*window, index, ul);
    // Visibility goes through the one path that tells the driver and
    // repaints.
    bool visible = ul & WS_VISIBLE;
    window->style = (ul & ~WS_VISIBLE) | (window->style & WS_VISIBLE);
    set_visible(hwnd, visible);
    return TRUE;
}
