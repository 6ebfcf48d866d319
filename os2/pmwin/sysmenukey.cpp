/*
 * The key's flags and virtual key are tested before any window is looked up, and a match then
 * chooses the system menu's first item to pull it down.
 */
#include "sysmenukey.h"

#include "menu.h"
#include "window.h"

namespace {

bool opens_system_menu(USHORT flags, USHORT vkey)
{
    if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY)) return false;
    // The masked shifts are compared whole, so Ctrl+Alt+Space yields KC_CTRL | KC_ALT and does not
    // match KC_ALT.
    const USHORT shifts = flags & (KC_SHIFT | KC_CTRL | KC_ALT);
    return (vkey == VK_ESC && shifts == KC_SHIFT) || (vkey == VK_SPACE && shifts == KC_ALT);
}

} // namespace

bool sysmenu_key(HWND frame, MPARAM mp1, MPARAM mp2)
{
    if (!opens_system_menu(SHORT1FROMMP(mp1), SHORT2FROMMP(mp2))) return false;
    const Window *window = find_window(frame);
    HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU);
    const Menu *menu = menu_of(sysmenu);
    if (window == nullptr || menu == nullptr || menu->items.empty()) return false;
    // Its one item is the button that holds the pull-down.
    if (!(window->style & WS_MINIMIZED) && menu->pulled == MIT_NONE) menu_choose(sysmenu, 0);
    // Also reached when a pull-down already shows: the key counts as taken but chooses nothing.
    return true;
}
