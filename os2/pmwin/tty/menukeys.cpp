/*
 * Keeps one cursor for pull-down menus, a menu handle and an item index that keys and pointer
 * share. pulldown_shown has to run when a menu opens, since it ties the cursor to that menu; for
 * another handle the cursor reads as MIT_NONE. Keys then move it or send MM_SELECTITEM, to the
 * menu for a choice and to its owner for closing, while the pointer moves it by row.
 */
#include "menukeys.h"

#include "curses_host.h"

#include "canvas.h"
#include "menu.h"

namespace tty {

namespace {

HWND cursor_menu = NULLHANDLE;
SHORT cursor_index = MIT_NONE;

bool choosable(const MenuEntry &entry)
{
    return !(entry.item.afAttribute & MIA_DISABLED) && !(entry.item.afStyle & MIS_SEPARATOR);
}

void set_cursor(HWND pulldown, SHORT index)
{
    cursor_menu = pulldown;
    cursor_index = index;
    WinInvalidateRect(pulldown, nullptr, FALSE);
}

// The next choosable item that way, round the ends; the cursor stays where
// nothing else can be chosen.
void move_cursor(HWND pulldown, int step)
{
    const Menu *menu = menu_of(pulldown);
    if (menu == nullptr || menu->items.empty()) return;
    const int count = static_cast<int>(menu->items.size());
    int at = pulldown_cursor(pulldown);
    // Without a cursor the search starts just outside the list, so its first step lands on item 0
    // going down or on count - 1 going up.
    if (at == MIT_NONE) at = step > 0 ? -1 : count;
    for (int k = 1; k <= count; ++k) {
        // A remainder can be negative, so count is added before the second one: one step up from
        // item 0 of 5 gives -1, then 4.
        int index = ((at + step * k) % count + count) % count;
        if (choosable(menu->items[static_cast<size_t>(index)])) {
            set_cursor(pulldown, static_cast<SHORT>(index));
            return;
        }
    }
}

void choose(HWND pulldown)
{
    const Menu *menu = menu_of(pulldown);
    SHORT index = pulldown_cursor(pulldown);
    if (menu == nullptr || index < 0 || static_cast<size_t>(index) >= menu->items.size()) return;
    WinSendMsg(pulldown, MM_SELECTITEM, MPFROM2SHORT(menu->items[static_cast<size_t>(index)].item.id, FALSE),
               MPFROM2SHORT(0, TRUE));
}

// Choosing the item that the pull-down hangs from again closes it.
void close(HWND pulldown)
{
    const Window *window = find_window(pulldown);
    HWND owner = window != nullptr ? window->owner : NULLHANDLE;
    const Menu *menu = menu_of(owner);
    if (menu == nullptr || menu->pulled < 0 || static_cast<size_t>(menu->pulled) >= menu->items.size()) return;
    WinSendMsg(owner, MM_SELECTITEM, MPFROM2SHORT(menu->items[static_cast<size_t>(menu->pulled)].item.id, FALSE),
               MPFROM2SHORT(0, TRUE));
}

}  // namespace

HWND open_pulldown()
{
    const Window *desktop = find_window(HWND_DESKTOP);
    if (desktop == nullptr) return NULLHANDLE;
    for (HWND child : desktop->children) {
        const Window *w = find_window(child);
        if (w != nullptr && (w->style & WS_VISIBLE) && w->kind == WindowKind::Menu && is_pulldown(*w)) return child;
    }
    return NULLHANDLE;
}

SHORT pulldown_cursor(HWND pulldown) { return pulldown == cursor_menu ? cursor_index : MIT_NONE; }

void pulldown_shown(HWND pulldown)
{
    cursor_menu = pulldown;
    // Cleared first, so that the search begins at item 0 even when the same menu opens again.
    cursor_index = MIT_NONE;
    move_cursor(pulldown, 1);
}

void pulldown_key(HWND pulldown, int code)
{
    switch (code) {
    case KEY_UP:
        move_cursor(pulldown, -1);
        break;
    case KEY_DOWN:
        move_cursor(pulldown, 1);
        break;
    case '\r':
    case '\n':
    case ' ':
    case KEY_ENTER:
        choose(pulldown);
        break;
    case 0x1b:
        close(pulldown);
        break;
    default:
        break;
    }
}

void pulldown_hover(HWND pulldown, Cell cell)
{
    const Menu *menu = menu_of(pulldown);
    CellRect cells = window_cells(pulldown);
    if (menu == nullptr || !cells.holds(cell.col, cell.row)) return;
    // Each item takes one row, counted from the pull-down's top cell. The test against the present
    // cursor below spares a repaint for every move within one item.
    auto index = static_cast<size_t>(cell.row - cells.top);
    if (index < menu->items.size() && choosable(menu->items[index]) &&
        static_cast<SHORT>(index) != pulldown_cursor(pulldown))
        set_cursor(pulldown, static_cast<SHORT>(index));
}

}  // namespace tty
