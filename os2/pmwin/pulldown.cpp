// Choosing menu items: a pull-down item shows or hides its pull-down; any
// other item issues its command to the window that owns the menus (the
// frame) and closes the pull-downs on the way.
#include <algorithm>

#include "anchor.h"
#include "driver.h"
#include "menu.h"
#include "queue.h"

namespace {

// The first owner up the chain that is no menu.
HWND command_target(HWND hwnd)
{
    const Window *w = find_window(hwnd);
    while (w != nullptr && w->kind == WindowKind::Menu)
        w = find_window(w->owner);
    return w != nullptr ? w->hwnd : NULLHANDLE;
}

void show_pulldown(HWND hwnd, Menu &menu, SHORT index)
{
    const Window *window = find_window(hwnd);
    HWND submenu = menu.items[index].item.hwndSubMenu;
    const Menu *items = menu_of(submenu);
    if (items == nullptr) return;
    CharCell cell = current_driver()->char_cell();
    size_t longest = 0;
    for (const MenuEntry &entry : items->items)
        longest = std::max(longest, menu_shown_text(entry.text).size());
    LONG cx = static_cast<LONG>(longest + 4) * cell.cx;
    LONG cy = static_cast<LONG>(std::max<size_t>(items->items.size(), 1)) * cell.cy;
    // It hangs below its item.
    RECTL item = menu_item_rect(*window, menu, index);
    POINTL at{item.xLeft, item.yBottom};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
    menu.pulled = index;
    menu.cursor = index;
    pulldown_opened(submenu);
    WinSetWindowPos(submenu, HWND_TOP, static_cast<SHORT>(at.x), static_cast<SHORT>(at.y - cy), static_cast<SHORT>(cx),
                    static_cast<SHORT>(cy), SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
    // A press anywhere else closes it.
    WinSetCapture(HWND_DESKTOP, submenu);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

} // namespace

void menu_close_pulldowns(HWND hwnd)
{
    for (const Window *w = find_window(hwnd); w != nullptr && w->kind == WindowKind::Menu; w = find_window(w->owner)) {
        Menu *menu = menu_state(w->hwnd);
        if (menu->pulled != MIT_NONE) {
            HWND submenu = menu->items[menu->pulled].item.hwndSubMenu;
            menu->pulled = MIT_NONE;
            WinInvalidateRect(w->hwnd, nullptr, FALSE);
            if (WinQueryCapture(HWND_DESKTOP, FALSE) == submenu) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
            if (find_window(submenu) != nullptr) WinShowWindow(submenu, FALSE);
        }
        if (!is_pulldown(*w)) break;
    }
}

bool menu_choose(HWND hwnd, SHORT index)
{
    Menu *menu = menu_state(hwnd);
    if (menu == nullptr || index < 0 || static_cast<size_t>(index) >= menu->items.size()) return false;
    if (!menu_item_choosable(menu->items[index])) return false;
    const MENUITEM item = menu->items[index].item;
    if (item.hwndSubMenu != NULLHANDLE) {
        if (menu->pulled == index)
            menu_close_pulldowns(hwnd);
        else
            show_pulldown(hwnd, *menu, index);
        return true;
    }
    menu_close_pulldowns(hwnd);
    HWND target = command_target(hwnd);
    if (target == NULLHANDLE) return false;
    USHORT msg = (item.afStyle & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND;
    return post_ahead_of_input(target, msg, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, TRUE)) != FALSE;
}

MRESULT menu_press(HWND hwnd, USHORT msg, MPARAM mp1)
{
    const Window *window = find_window(hwnd);
    const Menu *menu = menu_of(hwnd);
    POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    bool inside = p.x >= 0 && p.x < window->cx && p.y >= 0 && p.y < window->cy;
    if (!inside) {
        // Only an open pull-down, holding the capture, hears presses outside.
        if (is_pulldown(*window) && msg != WM_BUTTON1UP) menu_close_pulldowns(window->owner);
        return MRFROMLONG(TRUE);
    }
    // A pull-down's item is chosen as button 1 comes up over it, so that
    // what the choice starts (a window manager's move) finds the button
    // free; a frame's own menu acts on the press.
    if (is_pulldown(*window) && msg == WM_BUTTON1DOWN) pulldown_hover(hwnd, mp1);
    const bool chooses = is_pulldown(*window) ? msg == WM_BUTTON1UP : msg == WM_BUTTON1DOWN;
    if (chooses) menu_choose(hwnd, menu_item_at(*window, *menu, p));
    return MRFROMLONG(TRUE);
}
