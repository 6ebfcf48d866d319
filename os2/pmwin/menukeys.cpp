// The keyboard and the pointer in an open pull-down, and what closes one
// besides a choice: its frame going out of the user's hands. The choice
// itself is menu_choose's, so disabled items and separators stay unchosen.
#include <cctype>

#include "focus.h"
#include "menu.h"

namespace {

void set_cursor(HWND pulldown, Menu &menu, SHORT index)
{
    if (menu.cursor == index) return;
    menu.cursor = index;
    WinInvalidateRect(pulldown, nullptr, FALSE);
}

// The next choosable item that way, round the ends; the cursor stays where
// nothing else can be chosen.
void move_cursor(HWND pulldown, Menu &menu, int step)
{
    const int count = static_cast<int>(menu.items.size());
    if (count == 0) return;
    int at = menu.cursor >= 0 && menu.cursor < count ? menu.cursor : (step > 0 ? -1 : count);
    for (int k = 1; k <= count; ++k) {
        int index = ((at + step * k) % count + count) % count;
        if (menu_item_choosable(menu.items[static_cast<size_t>(index)])) {
            set_cursor(pulldown, menu, static_cast<SHORT>(index));
            return;
        }
    }
}

// The letter after '~', as typed without shift; 0 for an item without one.
unsigned char mnemonic_of(const MenuEntry &entry)
{
    size_t mark = entry.text.find('~');
    if (mark == std::string::npos || mark + 1 >= entry.text.size()) return 0;
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(entry.text[mark + 1])));
}

// The first choosable item whose mnemonic is that character, or MIT_NONE.
SHORT item_of_mnemonic(const Menu &menu, USHORT chr)
{
    if (chr == 0 || chr > 0xff) return MIT_NONE;
    auto typed = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(chr)));
    for (size_t k = 0; k < menu.items.size(); ++k)
        if (menu_item_choosable(menu.items[k]) && mnemonic_of(menu.items[k]) == typed) return static_cast<SHORT>(k);
    return MIT_NONE;
}

// The frame whose menu a pull-down hangs from, through any pull-downs
// between.
HWND frame_of_pulldown(HWND pulldown)
{
    const Window *w = find_window(pulldown);
    while (w != nullptr && w->kind == WindowKind::Menu && is_pulldown(*w))
        w = find_window(w->owner);
    return w != nullptr ? top_level_of(w->hwnd) : NULLHANDLE;
}

} // namespace

HWND open_pulldown()
{
    const Window *desktop = find_window(HWND_DESKTOP);
    if (desktop == nullptr) return NULLHANDLE;
    // The top of the z-order first: the innermost of nested pull-downs.
    for (HWND child : desktop->children) {
        const Window *w = find_window(child);
        if (w != nullptr && (w->style & WS_VISIBLE) && w->kind == WindowKind::Menu && is_pulldown(*w)) return child;
    }
    return NULLHANDLE;
}

void pulldown_opened(HWND pulldown)
{
    Menu *menu = menu_state(pulldown);
    if (menu == nullptr) return;
    menu->cursor = MIT_NONE;
    move_cursor(pulldown, *menu, 1);
}

MRESULT pulldown_char(HWND pulldown, MPARAM mp1, MPARAM mp2)
{
    Menu *menu = menu_state(pulldown);
    const USHORT flags = SHORT1FROMMP(mp1), chr = SHORT1FROMMP(mp2), vkey = SHORT2FROMMP(mp2);
    // Every key is the pull-down's while it shows; releases do nothing.
    if (menu == nullptr || (flags & KC_KEYUP)) return MRFROMLONG(TRUE);
    if (flags & KC_VIRTUALKEY) {
        switch (vkey) {
        case VK_UP:
            move_cursor(pulldown, *menu, -1);
            return MRFROMLONG(TRUE);
        case VK_DOWN:
            move_cursor(pulldown, *menu, 1);
            return MRFROMLONG(TRUE);
        case VK_NEWLINE:
        case VK_ENTER:
        case VK_SPACE:
            menu_choose(pulldown, menu->cursor);
            return MRFROMLONG(TRUE);
        case VK_ESC:
            menu_close_pulldowns(pulldown);
            return MRFROMLONG(TRUE);
        default:
            break;
        }
    }
    if (flags & KC_CHAR) {
        SHORT index = item_of_mnemonic(*menu, chr);
        if (index != MIT_NONE) {
            set_cursor(pulldown, *menu, index);
            menu_choose(pulldown, index);
        }
    }
    return MRFROMLONG(TRUE);
}

void pulldown_hover(HWND pulldown, MPARAM mp1)
{
    const Window *window = find_window(pulldown);
    Menu *menu = menu_state(pulldown);
    if (window == nullptr || menu == nullptr) return;
    POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    SHORT index = menu_item_at(*window, *menu, p);
    if (index != MIT_NONE && menu_item_choosable(menu->items[static_cast<size_t>(index)]))
        set_cursor(pulldown, *menu, index);
}

void pulldowns_leave(HWND frame)
{
    HWND pulldown = open_pulldown();
    if (pulldown != NULLHANDLE && frame_of_pulldown(pulldown) == frame) menu_close_pulldowns(pulldown);
}

void pulldowns_follow_active(HWND active)
{
    HWND pulldown = open_pulldown();
    if (pulldown != NULLHANDLE && (active == NULLHANDLE || frame_of_pulldown(pulldown) != active))
        menu_close_pulldowns(pulldown);
}
